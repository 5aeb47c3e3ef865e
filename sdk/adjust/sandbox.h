// The Adjust stand-in's state: whether the SDK was started and with which options, the
// attribution listener, and a control that plays an attribution change. Adjust's class-wide
// calls reach the Sandbox of the innermost open engine::ServiceScope<Sandbox>; with none
// open, a default one made on first use. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service_scope.h"
#include "sdk/adjust/adjust_types.h"

namespace sdk::adjust {

class Sandbox {
 public:
  Sandbox();
  // Close its scopes first; one left open is dropped (a misuse).
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The sandbox in use (see above); never null.
  static Sandbox& Current();

  bool started() const { return config_.has_value(); }
  // The configuration the SDK was started with, token included (tests compare it; never
  // log it).
  const std::optional<AdjustConfig>& config() const { return config_; }
  // Calls that the SDK refused (not started, malformed token); each was logged.
  int refusedCalls() const { return refusedCalls_; }

  // Hands `attribution` to the started SDK's listener on the next frame.
  void RaiseAttributionChanged(AdjustAttribution attribution);

  // What the pass-throughs set.
  bool enabled() const { return enabled_; }
  bool offline() const { return offline_; }
  bool pushTokenSet() const { return pushTokenSet_; }
  const std::vector<std::pair<std::string, std::string>>& globalPartnerParameters() const {
    return globalPartner_;
  }
  const std::vector<std::pair<std::string, std::string>>& globalCallbackParameters() const {
    return globalCallback_;
  }
  std::optional<bool> measurementConsent() const { return measurementConsent_; }

 private:
  friend class Adjust;
  std::optional<AdjustConfig> config_;
  int refusedCalls_ = 0;
  bool enabled_ = true;
  bool offline_ = false;
  bool pushTokenSet_ = false;
  std::vector<std::pair<std::string, std::string>> globalPartner_;
  std::vector<std::pair<std::string, std::string>> globalCallback_;
  std::optional<bool> measurementConsent_;
  std::optional<AdjustAttribution> attribution_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace sdk::adjust
