// The settings import: the asset's values, then a successful fetch's remote values by their
// rules (intervals and retries only above 0, the overlay trio only with a remote time above
// 0, banner type "None" and names that are no members keep the imported value).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace KobuToolKit::testing {
namespace {

// Each test decides what the toolkit reads before the manager starts: the settings asset, and for
// launched cases a remote document as well. The imported fields are then read straight off the
// manager.
class ImportTest : public AdsFixture {
 protected:
  // The order matters: the remote document and the stored consent have to be in place before
  // StartAds, because the returned manager is checked without any further step.
  Advertisements& Launch(const std::string& document) {
    LaunchToolkit(document);
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    return StartAds();
  }
};

// Calls StartAds without Launch, so no remote document can hide an asset value. The same numbers
// (21, 22, 4, 1.5) serve below as proof that a remote value was turned down.
TEST_F(ImportTest, WithoutAFetchTheAssetsValuesAreTaken) {
  Advertisements& ads = StartAds();
  EXPECT_FLOAT_EQ(ads.intervalInterstitialFromStart, 21);
  EXPECT_FLOAT_EQ(ads.intervalBetweenInterstitial, 22);
  EXPECT_FLOAT_EQ(ads.intervalAppOpenFromStart, 5) << "the asset type's default";
  EXPECT_EQ(ads.maxRetryLoadAd, 4);
  EXPECT_FLOAT_EQ(ads.waitAdditionRetryLoadAd, 2.5f);
  EXPECT_TRUE(ads.enableLoadingShow);
  EXPECT_FLOAT_EQ(ads.timeLoadingShow, 1.5f);
  EXPECT_EQ(ads.adsBannerType, BannerType::SmartBanner);
  EXPECT_EQ(ads.adsBannerPosition, BannerPosition::Bottom);
  EXPECT_EQ(ads.adsMrecPosition, MrecPosition::TopLeft);
  EXPECT_TRUE(ads.debug);
  EXPECT_FALSE(ads.debugMode);
}

TEST_F(ImportTest, RemoteValuesReplaceTheAssetsByTheirRules) {
  struct Case {
    const char* document;
    // Receives the manager after the import, so a case can check replaced and kept fields side by
    // side.
    std::function<void(const Advertisements&)> check;
  };
  // Remote values arrive as text, numbers and booleans included. In the first case "12" replaces
  // the asset's 22, while "0" leaves 21 and "-1" leaves 4, so one document can be taken in part.
  const Case cases[] = {
      {R"({"interval_between_interstitial": "12", "interval_interstitial_from_start": "0",
           "max_retry_load_ad": "-1", "wait_addition_retry_load_ad": "3",
           "interval_appopen_from_start": "1"})",
       [](const Advertisements& a) {
         EXPECT_FLOAT_EQ(a.intervalBetweenInterstitial, 12);
         EXPECT_FLOAT_EQ(a.intervalInterstitialFromStart, 21) << "0: not set remotely";
         EXPECT_EQ(a.maxRetryLoadAd, 4) << "below 0: not set remotely";
         EXPECT_FLOAT_EQ(a.waitAdditionRetryLoadAd, 3);
         EXPECT_FLOAT_EQ(a.intervalAppOpenFromStart, 1);
       }},
      // The overlay's three values come together, and only with a remote time above 0.
      {R"({"enable_show_loading_ads": "False", "enable_custom_show_loading": "True",
           "time_show_loading_ads": "0"})",
       [](const Advertisements& a) {
         // The remote flags say False and True, the opposite of what is expected here; the time of
         // "0" turns down all three together.
         EXPECT_TRUE(a.enableLoadingShow);
         EXPECT_FALSE(a.enableCustomLoadingShow);
         EXPECT_FLOAT_EQ(a.timeLoadingShow, 1.5f);
       }},
      {R"({"enable_show_loading_ads": "False", "enable_custom_show_loading": "True",
           "time_show_loading_ads": "3"})",
       [](const Advertisements& a) {
         EXPECT_FALSE(a.enableLoadingShow);
         EXPECT_TRUE(a.enableCustomLoadingShow);
         EXPECT_FLOAT_EQ(a.timeLoadingShow, 3);
       }},
      {R"({"banner_type": "None", "banner_position": "Top", "mrec_position": "CenterRight",
           "hide_banner_when_show_interstitial": "True", "use_collapsible_banner": "False"})",
       [](const Advertisements& a) {
         EXPECT_EQ(a.adsBannerType, BannerType::SmartBanner) << "None keeps the asset's type";
         EXPECT_EQ(a.adsBannerPosition, BannerPosition::Top);
         EXPECT_EQ(a.adsMrecPosition, MrecPosition::CenterRight);
         EXPECT_TRUE(a.hideBannerWhenShowInterstitial);
         EXPECT_FALSE(a.useAdmobCollapsibleBanner);
       }},
      {R"({"banner_type": "Adaptive"})",
       [](const Advertisements& a) { EXPECT_EQ(a.adsBannerType, BannerType::Adaptive); }},
      // Texts that name no member are logged and the imported values stay.
      {R"({"banner_type": "Huge", "banner_position": "bottom", "mrec_position": "Nowhere"})",
       [](const Advertisements& a) {
         EXPECT_EQ(a.adsBannerType, BannerType::SmartBanner);
         EXPECT_EQ(a.adsBannerPosition, BannerPosition::Bottom);
         EXPECT_EQ(a.adsMrecPosition, MrecPosition::TopLeft);
         // The message quotes both the remote key and the text as it was sent, so a wording change
         // in the import has to be made here too.
         EXPECT_TRUE(engine::Log::Contains("remote banner_type 'Huge' is not a member name"));
         EXPECT_TRUE(engine::Log::Contains("remote mrec_position 'Nowhere' is not a member name"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // Without this, a message logged by an earlier case could satisfy a Contains check in a later
    // one.
    engine::Log::ClearRecent();
    Advertisements& ads = Launch(c.document);
    // A failed fetch would also leave the asset's values in place, and the cases that expect kept
    // values would then pass without testing a rule.
    ASSERT_TRUE(KobuFirebase::RemoteConfig()->IsFetchSuccess());
    c.check(ads);
    // The fixture is set up once per test, not per loop round, so the fakes are reset by hand
    // before the next launch.
    fakes.reset();
  }
}

TEST_F(ImportTest, AReleaseBuildSilencesTheManagerAndSwitchesItsDebugModeOff) {
  // debugMode is switched on in the asset first; otherwise a false afterwards would prove nothing,
  // since it is already false in the plain asset. Both writes must come before StartAds, which
  // does the import.
  WriteAds({{"debugMode", true}});
  WriteAsset("CommonSettingsData", R"({"EnableProductBuild": true})");
  Advertisements& ads = StartAds();
  EXPECT_FALSE(ads.debug);
  EXPECT_FALSE(ads.debugMode);
}

}  // namespace
}  // namespace KobuToolKit::testing
