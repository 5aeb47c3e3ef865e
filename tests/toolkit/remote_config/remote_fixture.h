// The toolkit's test world for remote configuration and analytics: a fresh assets folder and
// data folder, two loopback sandbox servers (the remote config document and the connectivity
// probe, so one can stall or refuse while the other answers), the Firebase, Adjust and
// Facebook stand-ins, a memory event log and an injected local calendar.
//
// A launch is one run of the app on the data folder: its own test world, preference store
// and stand-ins. EndLaunch and a new StartLaunch play a restart on the same folder.
// Requests cross real sockets, so TickUntil ticks frames with short real pauses; every frame
// still advances the manual clock by 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"
#include "sdk/firebase/remote_config.h"
#include "sdk/firebase/sandbox.h"
#include "sdk/sandbox/backend.h"
#include "tests/support/test_world.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/common/kobu_common_const.h"

namespace KobuToolKit::testing {

using namespace std::chrono_literals;

// Members of a small ad settings asset with values unlike the type's defaults.
inline constexpr const char* kAdSettingsMembers =
    R"("IntervalAppOpenFromStart": 11, "IntervalBetweenAppOpen": 12,
       "IntervalBetweenAppOpenInterstitial": 13, "IntervalBetweenAppOpenRewarded": 14,
       "IntervalInterstitialFromStart": 21, "IntervalBetweenInterstitial": 22,
       "IntervalBetweenInterstitialRewarded": 23, "IntervalBetweenInterstitialAppOpen": 24,
       "MaxRetryLoadAd": 4, "WaitAdditionRetryLoadAd": 2.5, "enableLoadingShow": true,
       "enableCustomLoadingShow": false, "timeLoadingShow": 1.5, "bannerType": "SmartBanner",
       "bannerPosition": 0, "useAdmobCollapsibleBanner": true,
       "intervalCollapsibleBannerFromStart": 40, "hideBannerWhenShowAppOpen": true,
       "hideBannerWhenShowInterstitial": false, "hideBannerWhenShowRewarded": true,
       "intervalBetweenCollapsibleBanner": 30, "mrecPosition": "TopLeft",
       "AdmobKey": "{\"banner_id\": \"asset-banner\"}", "adOrderJson": "{}")";

// Firebase settings members for a development build with every service on.
inline constexpr const char* kFirebaseSettingsMembers =
    R"("debugMode": true, "enableFirebase": true, "enableRemoteConfig": true,
       "enableAnalytics": true, "enableFCM": true, "notificationPermissionsAndroid": true)";

inline void ResetToolkitSwitches() {
  KobuCommonConst::EnableProductBuild = false;
  KobuCommonConst::DisableAllDebugMode = false;
  KobuCommonConst::DisableAllDebugLog = false;
  KobuCommonConst::DisableInGameDebug = false;
  KobuCommonConfig::EnableNetworkReachable = false;
  KobuCommonConfig::EnableInternetConnection = false;
  KobuCommonConfig::IntervalCheckInternetConnection = 0;
  KobuCommonConfig::OverrideDomainsCheckInternet({});
}

class RemoteFixture : public ::testing::Test {
 protected:
  RemoteFixture() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    engine::RegisterEngineComponents();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    ResetToolkitSwitches();
    WriteAsset(
        "KobuCommonCanvas",
        R"({"root": {"name": "KobuCommonCanvas", "components": [{"type": "KobuCommonCanvas"}]}})");
    WriteAsset("AdSettingsData", std::string("{") + kAdSettingsMembers + "}");
    WriteAsset("FirebaseSettingsData", std::string("{") + kFirebaseSettingsMembers + "}");
    SetDocument("{}");
    EXPECT_TRUE(server.Start());
    EXPECT_TRUE(probe.Start());
    KobuCommonConfig::OverrideDomainsCheckInternet({probe.ProbeUrl()});
  }

  ~RemoteFixture() override {
    EndLaunch();
    server.Stop();
    probe.Stop();
    engine::Network::SetOverride(std::nullopt);
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
    ResetToolkitSwitches();
  }

  // A resource "<name>.json" in the test's assets folder (a fresh cache sees it).
  void WriteAsset(const std::string& name, const std::string& text) {
    const auto path = assets_.path() / "resources" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    engine::Resources::ClearCache();
  }
  void RemoveAsset(const std::string& name) {
    std::filesystem::remove(assets_.path() / "resources" / (name + ".json"));
    engine::Resources::ClearCache();
  }
  // The remote config document the server answers with.
  void SetDocument(const std::string& body) { server.SetRemoteConfigDocument(body); }

  // A new run of the app on the data folder. `activationSeconds`: how long activating
  // fetched values takes (engine real time).
  void StartLaunch(double activationSeconds = 0) {
    EndLaunch();
    world = std::make_unique<engine::testing::TestWorld>();
    auto calendar = std::make_unique<engine::FixedCalendarClock>(today);
    world->world().SetCalendar(std::move(calendar));
    prefs.Open(data_.path());
    prefsScope.Open(prefs);
    events = std::make_unique<engine::ScopedService<sdk::EventLog>>();
    firebase = std::make_unique<engine::ScopedService<sdk::firebase::Sandbox>>(
        sdk::firebase::SandboxSettings{data_.path(), server.RemoteConfigUrl(),
                                       sdk::firebase::DependencyStatus::Available, 0,
                                       activationSeconds});
    adjust = std::make_unique<engine::ScopedService<sdk::adjust::Sandbox>>();
    facebook = std::make_unique<engine::ScopedService<sdk::facebook::Sandbox>>();
  }

  void EndLaunch() {
    if (!world) return;
    world.reset();
    facebook.reset();
    adjust.reset();
    firebase.reset();
    events.reset();
    prefsScope.Close();
    prefs.Close();
  }

  // Forgets everything earlier launches kept (preferences, activated values): a fresh install.
  void WipeData() {
    EndLaunch();
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
      std::filesystem::remove_all(entry.path());
    }
  }

  // Frames (1/60 s of clock each) with short real pauses until `done` holds or `limit` of
  // real time has passed.
  bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      world->world().Tick();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  // Frames for `seconds` of clock time, with the same pauses.
  void TickFor(double seconds) {
    const double end = world->clock().Now() + seconds;
    TickUntil([&] { return world->clock().Now() >= end; }, 60s);
  }

  // The service's current text for a key, as the store reads it.
  static std::string ServiceText(const std::string& key) {
    return sdk::firebase::RemoteConfig::DefaultInstance().GetValue(key).StringValue();
  }

  std::vector<std::string> EventNames(std::string_view service = sdk::kServiceFirebase,
                                      std::string_view kind = sdk::kKindEvent) const {
    std::vector<std::string> names;
    for (const sdk::EventLogEntry& e : events->Entries(service, kind)) names.push_back(e.name);
    return names;
  }

  engine::LocalDate today{2026, 3, 10};
  sdk::sandbox::Backend server;  // the remote config document
  sdk::sandbox::Backend probe;   // the connectivity probe page
  std::unique_ptr<engine::testing::TestWorld> world;
  engine::PreferenceStore prefs;
  engine::ServiceScope<engine::PreferenceStore> prefsScope;
  std::unique_ptr<engine::ScopedService<sdk::EventLog>> events;
  std::unique_ptr<engine::ScopedService<sdk::firebase::Sandbox>> firebase;
  std::unique_ptr<engine::ScopedService<sdk::adjust::Sandbox>> adjust;
  std::unique_ptr<engine::ScopedService<sdk::facebook::Sandbox>> facebook;

 private:
  engine::testing::TempDir assets_;
  engine::testing::TempDir data_;

 protected:
  const std::filesystem::path& dataDir() const { return data_.path(); }
};

}  // namespace KobuToolKit::testing
