// The AppLovin adapter's test world: the MAX sandbox as the SDK in use, an event log, a
// recording manager (tests/support/recording_ads_manager.h), the toolkit's connectivity
// watch steered with the engine's reachability, and a CustomAppLovin on the manager's host
// with Android ad-unit ids. Frames are 0.1 s; game time runs with real time.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "sdk/common/event_log.h"
#include "sdk/max/sandbox.h"
#include "tests/support/recording_ads_manager.h"
#include "tests/support/test_world.h"
#include "toolkit/ads/adapters/applovin/custom_app_lovin.h"
#include "toolkit/common/connection_result.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit::testing {

class AppLovinTest : public ::testing::Test {
 protected:
  static constexpr const char* kBanner = "max-banner";
  static constexpr const char* kInter = "max-inter";
  static constexpr const char* kRewarded = "max-rewarded";
  static constexpr const char* kAppOpen = "max-app-open";
  static constexpr const char* kMrec = "max-mrec";

  AppLovinTest() {
    KobuCommonConfig::EnableNetworkReachable = true;
    KobuCommon::Instance();
    SetOnline(true);
    host_ = &engine::GameObject::Create("MobieAdsScripts");
    adapter = static_cast<CustomAppLovin*>(CustomAppLovin::Create(*host_, manager));
    sdk.SetBannerRefreshSeconds(0);
  }
  ~AppLovinTest() override {
    engine::Time::SetTimeScale(1);
    engine::Network::SetOverride(std::nullopt);
    KobuCommonConfig::EnableNetworkReachable = false;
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
    auto profile = sdk::AdNetworkProfile::Parse(
        nlohmann::json::parse(text), sdk::AdNetworkDefaults::AppLovin(), "AppLovin", &error);
    ASSERT_TRUE(profile.has_value()) << error;
    sdk.SetProfile(std::move(*profile));
  }

  static std::vector<PlatformSettings> Platforms() {
    PlatformSettings ios;
    ios.platform = SupportedPlatforms::iOS;
    ios.idInterstitial.id = "ios-interstitial";
    PlatformSettings android;
    android.platform = SupportedPlatforms::Android;
    android.idBanner.id = kBanner;
    android.idInterstitial.id = kInter;
    android.idRewarded.id = kRewarded;
    android.idAppOpen.id = kAppOpen;
    android.idMrec.id = kMrec;
    return {ios, android};
  }

  // InitializeAds and the frames until the SDK is ready.
  void Start(UserConsent consent = UserConsent::Unset, UserConsent ccpa = UserConsent::Unset) {
    adapter->InitializeAds(consent, ccpa, Platforms());
    ASSERT_TRUE(tw.RunUntil([&] { return adapter->sdkReady(); }, 5));
  }

  // The "applovin" lines of the event log called `name`, oldest first.
  std::vector<sdk::EventLogEntry> Sdk(std::string_view name) const {
    std::vector<sdk::EventLogEntry> out;
    for (const sdk::EventLogEntry& e : log.Entries(sdk::max::kService)) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> SdkNames(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto entries = log.Entries(sdk::max::kService);
    for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i].name);
    return out;
  }
  std::size_t SdkCount() const { return log.Entries(sdk::max::kService).size(); }
  static std::string Text(const sdk::EventLogEntry& e, std::string_view param) {
    const sdk::EventValue* v = e.Param(param);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
  }
  static std::int64_t Int(const sdk::EventLogEntry& e, std::string_view param) {
    const sdk::EventValue* v = e.Param(param);
    return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : -99;
  }

  // The world goes first, so the adapter's teardown still finds the manager, the SDK and the
  // log it reports to.
  engine::ScopedService<sdk::EventLog> log;
  engine::ScopedService<sdk::max::Sandbox, sdk::max::MaxSdk> sdk;
  RecordingAdsManager manager;
  engine::testing::TestWorld tw{0.1};
  engine::GameObject* host_ = nullptr;
  CustomAppLovin* adapter = nullptr;
};

}  // namespace KobuToolKit::testing
