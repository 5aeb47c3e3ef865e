// AppServices: the composition root's services for one run of the app. It owns the
// preference store, the event log, the Android bridge stand-in and the haptics plug-in and,
// once StartSdks ran, the loopback sandbox backend, the Firebase, Adjust and Facebook
// stand-ins, the two sandbox ad networks (AdMob, AppLovin MAX) and the ad manager's adapter
// table (AdMob -> CustomAdmob, AppLovin -> CustomAppLovin). Each is the one in use (an
// engine::ServiceScope) while this object lives; the
// destructor hands every one back, the newest first, and points the connectivity probe back
// at its shipped addresses.
//
// Make it before the world and let it outlive the world, so what the world's objects store
// or report while the world ends still lands. One per run; main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/service_scope.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/haptics_service.h"
#include "engine/platform/player_prefs.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"
#include "sdk/firebase/sandbox.h"
#include "sdk/haptics/haptic_feedback.h"
#include "sdk/max/sandbox.h"
#include "sdk/mobile_ads/sandbox.h"
#include "toolkit/ads/mediation/adapter_factory_table.h"

namespace sdk::sandbox {
class Backend;
}

namespace archery {

struct SdkOptions {
  // The remote config document's address; empty: the Firebase settings' address, else (in
  // sandbox mode) the sandbox backend's.
  std::string remoteConfigUrl;
  // Serve the remote config document and the connectivity probe from the sdk's loopback
  // backend, and point the probe at it.
  bool sandbox = true;
};

class AppServices {
 public:
  // Opens the preference store in `dataDir` (in memory, logged, when it cannot) and keeps
  // the Android ID there; the event log starts with its memory sink only.
  explicit AppServices(const std::filesystem::path& dataDir);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // Adds the event log's files: events.jsonl in the data directory (every launch) and
  // `extraFile` (this run; empty: none). False (logged) when one cannot be opened.
  bool OpenEventFiles(const std::filesystem::path& extraFile);
  // Starts the outside services' stand-ins, once: the backend (sandbox mode), then the
  // Firebase stand-in on the remote config address (see SdkOptions), Adjust, Facebook, the
  // sandbox ad networks (every format fills with the network's defaults until a profile is
  // set) and the adapter table. False (logged) when the backend cannot start; nothing is in
  // use then.
  bool StartSdks(const SdkOptions& options);

  engine::PreferenceStore& prefs() { return prefs_; }
  sdk::EventLog& events() { return events_; }
  engine::AndroidBridge& android() { return android_; }
  sdk::haptics::HapticFeedback& haptics() { return haptics_; }
  // Null until StartSdks succeeded (the backend also outside sandbox mode).
  sdk::sandbox::Backend* backend() const { return backend_.get(); }
  sdk::firebase::Sandbox* firebase() const { return firebase_.get(); }
  sdk::mobile_ads::Sandbox* admob() const { return admob_.get(); }
  sdk::max::Sandbox* max() const { return max_.get(); }

 private:
  std::filesystem::path dataDir_;
  engine::PreferenceStore prefs_;
  engine::ServiceScope<engine::PreferenceStore> prefsScope_;
  sdk::EventLog events_;
  engine::ServiceScope<sdk::EventLog> eventsScope_;
  engine::AndroidBridge android_;
  engine::ServiceScope<engine::AndroidBridge> androidScope_;
  sdk::haptics::HapticFeedback haptics_;
  engine::ServiceScope<engine::HapticsService> hapticsScope_;

  std::unique_ptr<sdk::sandbox::Backend> backend_;
  std::unique_ptr<engine::ScopedService<sdk::firebase::Sandbox>> firebase_;
  std::unique_ptr<engine::ScopedService<sdk::adjust::Sandbox>> adjust_;
  std::unique_ptr<engine::ScopedService<sdk::facebook::Sandbox>> facebook_;
  std::unique_ptr<engine::ScopedService<sdk::mobile_ads::Sandbox, sdk::mobile_ads::MobileAds>>
      admob_;
  std::unique_ptr<engine::ScopedService<sdk::max::Sandbox, sdk::max::MaxSdk>> max_;
  KobuToolKit::AdapterFactoryTable adapters_;
  engine::ServiceScope<KobuToolKit::AdapterFactoryTable> adaptersScope_;
};

}  // namespace archery
