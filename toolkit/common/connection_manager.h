// The connectivity probe: one pass downloads every address of
// KobuCommonConfig::DomainsCheckInternet at once and reports whether any of them answered.
// It lives on a plain object "ConnectionManager" in the current scene, made on first use and
// made again after a scene change removed it. Main thread only.
//
// Contract of CheckConnection:
// - No network interface: NetworkCardDisabled at once, inside the call; nothing is sent.
// - The first download that succeeds (no network error, no HTTP error status, no error text)
//   reports Working and stops every download of the probe, also those of older passes still
//   outstanding, which are answered Working too: the internet is known to be reachable now.
// - When every download of a pass has failed, that pass reports CannotReachInternet.
// Each pass has its own count, so passes that overlap (a slow network) each report exactly
// once. A pass whose probe object is destroyed by a scene change reports nothing.
//
// The probe sets no time-out of its own: a download ends when the platform gives up on it,
// which here is kProbeTimeoutSeconds (real time), longer than any answer worth waiting for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/common/connection_result.h"

namespace KobuToolKit {

class ConnectionManager : public engine::Behaviour {
 public:
  static constexpr double kProbeTimeoutSeconds = 60;

  // Made on first use in the active scene. Needs a current world; valid until the frame ends.
  static ConnectionManager* Instance();

  // One probe pass; `completeMethod` runs exactly once (see the contract above), on the main
  // thread, never re-entering a pass in progress.
  void CheckConnection(std::function<void(ConnectionResult)> completeMethod);

  // Downloads still outstanding, over every pass.
  std::int32_t availableServers = 0;

 private:
  struct Pass {
    std::function<void(ConnectionResult)> complete;
    int outstanding = 0;
    bool done = false;
  };

  engine::Routine Download(std::string url, std::shared_ptr<Pass> pass);
  void Finish(const std::shared_ptr<Pass>& pass, ConnectionResult result);

  static inline engine::Ref<ConnectionManager> instance;
  std::vector<std::shared_ptr<Pass>> passes_;  // outstanding, oldest first
};

}  // namespace KobuToolKit
