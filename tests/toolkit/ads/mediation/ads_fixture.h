// The mediation manager's test world: the toolkit's launch (RemoteFixture / BootFixture:
// preference store, Firebase, Adjust and Facebook stand-ins, the event log), the shipped UI
// layer template with the loading overlay and the toast, an ad settings asset with both
// networks, and fake adapters in the run's factory table.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/ui_registration.h"
#include "tests/support/fake_ads.h"
#include "tests/toolkit/analytics/boot_fixture.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/mediation_components.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit::testing {

// The packaged assets folder the build points the tests at.
inline std::filesystem::path ShippedAssets() {
  const char* dir = std::getenv("ARCHERY_ASSETS_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path("assets");
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Both networks switched on, AdMob with the consent step; AdMob first for every type but
// MREC, AppLovin second (and alone for MREC).
inline nlohmann::json AdsAssetJson() {
  auto platform = [](const std::string& prefix) {
    auto id = [&](const char* slot) { return nlohmann::json{{"id", prefix + slot}}; };
    return nlohmann::json{{"platform", "Android"},        {"appId", id("app")},
                          {"idBanner", id("banner")},     {"idInterstitial", id("inter")},
                          {"idRewarded", id("rewarded")}, {"idAppOpen", id("appopen")},
                          {"idNative", id("native")},     {"idMrec", id("mrec")}};
  };
  auto types = [](nlohmann::json advertiser, std::vector<int> orders) {
    const char* slots[] = {"bannerSettings",  "interstitialSettings", "rewardedSettings",
                           "appOpenSettings", "nativeSettings",       "mrecSettings"};
    const char* kinds[] = {"Banner", "Interstitial", "Rewarded", "AppOpen", "Native", "MREC"};
    nlohmann::json entry{{"advertiser", advertiser}};
    for (int i = 0; i < 6; ++i) entry[slots[i]] = {{"adType", kinds[i]}, {"order", orders[i]}};
    return entry;
  };
  return nlohmann::json{
      {"mediationSettings",
       {types("Admob", {1, 1, 1, 1, 1, 0}), types("AppLovin", {2, 2, 2, 2, 0, 2})}},
      {"advertiserSettings",
       {{{"advertiser", "Admob"},
         {"useSDK", true},
         {"useGDPR", true},
         {"platformSettings", {platform("admob-")}}},
        {{"advertiser", "AppLovin"},
         {"useSDK", true},
         {"useGDPR", false},
         {"platformSettings", {platform("max-")}}}}},
      {"debugLog", true},
      {"IntervalInterstitialFromStart", 21},
      {"IntervalBetweenInterstitial", 22},
      {"MaxRetryLoadAd", 4},
      {"WaitAdditionRetryLoadAd", 2.5},
      {"enableLoadingShow", true},
      {"timeLoadingShow", 1.5},
      {"bannerType", "SmartBanner"},
      {"bannerPosition", "Bottom"},
      {"mrecPosition", "TopLeft"}};
}

class AdsFixture : public BootFixture {
 protected:
  AdsFixture() {
    engine::ui::RegisterUIComponents();
    RegisterMediationComponents();
    WriteAsset("KobuCommonCanvas",
               ReadFile(ShippedAssets() / "resources" / "KobuCommonCanvas.json"));
    WriteAds({});
  }
  ~AdsFixture() override {
    fakes.reset();
    EndLaunch();
  }

  // The ad settings asset: the fixture's, with `patch` merged over it (RFC 7396).
  void WriteAds(const nlohmann::json& patch) {
    nlohmann::json asset = AdsAssetJson();
    // A null patch (WriteAds({})) would replace the whole document.
    if (patch.is_object()) asset.merge_patch(patch);
    WriteAsset("AdSettingsData", asset.dump());
  }

  // The launch as the boot runs it up to the facade: Adjust, Firebase with a served remote
  // document, settled.
  void LaunchToolkit(const std::string& document = "{}") {
    WriteAsset("AdjustSettingsData",
               R"({"enableAdjust": true, "startManually": false, "appToken": "abcdefghijkl",
                   "environment": "Sandbox", "CustomAdjustEvents": []})");
    SetDocument(document);
    StartLaunch();
    KobuAdjust::Instance()->Initialize();
    Boot();
    ASSERT_TRUE(TickUntil([] { return KobuFirebase::RemoteConfig()->IsFetchDone(); }));
    TickFor(0.1);
  }

  // The manager started with fakes for `networks` (a launch is begun when none is running).
  Advertisements& StartAds(std::vector<SupportedAdvertisers> networks = {
                               SupportedAdvertisers::Admob, SupportedAdvertisers::AppLovin}) {
    if (!world) StartLaunch();
    fakes = std::make_unique<FakeAdsNetworks>(std::move(networks));
    Advertisements& ads = *Advertisements::Instance();
    ads.Initialize();
    return ads;
  }

  // The device loses its connection as the toolkit's watch sees it.
  static void GoOffline() {
    KobuCommon::Instance()->Initialize();
    KobuCommonConfig::EnableNetworkReachable = true;
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    KobuCommon::ForceCheckInternetConnection();
    ASSERT_FALSE(KobuCommon::IsInternetAvailability());
  }

  FakeAds& FakeAdmob() const { return *fakes->Admob(); }
  FakeAds& FakeMax() const { return *fakes->AppLovin(); }
  static Advertisements& Ads() { return *Advertisements::Instance(); }

  std::unique_ptr<FakeAdsNetworks> fakes;
};

}  // namespace KobuToolKit::testing
