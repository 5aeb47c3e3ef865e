// The AdMob adapter's test world: the AdMob sandbox as the SDK in use, an event log, a
// recording manager (tests/support/recording_ads_manager.h), the toolkit's connectivity
// watch switched on and steered with the engine's reachability, and a CustomAdmob on the
// manager's host made with Android ad-unit ids.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "sdk/common/event_log.h"
#include "sdk/mobile_ads/sandbox.h"
#include "tests/support/recording_ads_manager.h"
#include "tests/support/test_world.h"
#include "toolkit/ads/adapters/admob/custom_admob.h"
#include "toolkit/common/connection_result.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit::testing {

class AdmobTest : public ::testing::Test {
 protected:
  static constexpr const char* kBanner = "sandbox-admob-banner";
  static constexpr const char* kInter = "sandbox-admob-interstitial";
  static constexpr const char* kRewarded = "sandbox-admob-rewarded";
  static constexpr const char* kAppOpen = "sandbox-admob-app-open";

  AdmobTest() {
    // The toolkit's UI layer from a minimal template, so the connectivity watch starts quietly.
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    engine::RegisterEngineComponents();
    std::filesystem::create_directories(assets_.path() / "resources");
    std::ofstream(assets_.path() / "resources" / "KobuCommonCanvas.json")
        << R"({"root": {"name": "KobuCommonCanvas", "components": [{"type": "KobuCommonCanvas"}]}})";
    tw.world().SetCalendar(std::make_unique<engine::FixedCalendarClock>());
    KobuCommonConfig::EnableNetworkReachable = true;
    KobuCommon::Instance();
    SetOnline(true);
    host_ = &engine::GameObject::Create("MobieAdsScripts");
    admob = static_cast<CustomAdmob*>(CustomAdmob::Create(*host_, manager));
  }
  ~AdmobTest() override {
    engine::Time::SetTimeScale(1);
    engine::Network::SetOverride(std::nullopt);
    KobuCommonConfig::EnableNetworkReachable = false;
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }

  // Both the engine's reachability (what the sandbox fails loads on) and the toolkit's
  // verdict (what the adapter gates loads on).
  static void SetOnline(bool online) {
    engine::Network::SetOverride(online ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable);
    if (KobuCommon* common = KobuCommon::Instance()) {
      common->connectionResult =
          online ? ConnectionResult::Working : ConnectionResult::NetworkCardDisabled;
    }
  }

  void Profile(const char* text) {
    std::string error;
    ASSERT_TRUE(sdk.SetProfile(nlohmann::json::parse(text), &error)) << error;
  }

  static std::vector<PlatformSettings> Platforms(bool directedForChildren = false) {
    PlatformSettings ios;
    ios.platform = SupportedPlatforms::iOS;
    ios.idInterstitial.id = "ios-interstitial";
    PlatformSettings android;
    android.platform = SupportedPlatforms::Android;
    android.idBanner.id = kBanner;
    android.idInterstitial.id = kInter;
    android.idRewarded.id = kRewarded;
    android.idAppOpen.id = kAppOpen;
    android.directedForChildren = directedForChildren;
    return {ios, android};
  }

  // InitializeAds and the frames until the SDK is ready.
  void Start(UserConsent consent = UserConsent::Unset, UserConsent ccpa = UserConsent::Unset,
             bool directedForChildren = false) {
    admob->InitializeAds(consent, ccpa, Platforms(directedForChildren));
    ASSERT_TRUE(tw.RunUntil([&] { return admob->sdkReady(); }, 5));
  }

  // The "admob" lines of the event log called `name`, oldest first.
  std::vector<sdk::EventLogEntry> Sdk(std::string_view name) const {
    std::vector<sdk::EventLogEntry> out;
    for (const sdk::EventLogEntry& e : log.Entries(sdk::mobile_ads::kService)) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> SdkNames(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto entries = log.Entries(sdk::mobile_ads::kService);
    for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i].name);
    return out;
  }
  std::size_t SdkCount() const { return log.Entries(sdk::mobile_ads::kService).size(); }
  static std::string Text(const sdk::EventLogEntry& e, std::string_view param) {
    const sdk::EventValue* v = e.Param(param);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
  }

  // The world goes first, so the adapter's teardown still finds the manager, the SDK and the
  // log it reports to.
  engine::testing::TempDir assets_;
  engine::ScopedService<sdk::EventLog> log;
  engine::ScopedService<sdk::mobile_ads::Sandbox, sdk::mobile_ads::MobileAds> sdk;
  RecordingAdsManager manager;
  engine::testing::TestWorld tw;
  engine::GameObject* host_ = nullptr;
  CustomAdmob* admob = nullptr;
};

}  // namespace KobuToolKit::testing
