// The packaged ad settings: a new asset's defaults, and a launch from the shipped assets
// that configures both networks and reads the game's own keys from the served document.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace KobuToolKit::testing {
namespace {

// Adds nothing to AdsFixture; it gives the launch test a suite name of its own. The defaults test
// below does without the fixture because it needs only a plain AdSettings object.
class ShippedAssetsTest : public AdsFixture {};

// These values hold for fields that an asset leaves unset, so changing one alters the pacing of a
// game that relies on it. The file address is checked as literal placeholder text.
TEST(AdSettingsDefaults, ANewAssetPacesAtFiveSecondsRetriesTenTimesAndShowsABottomBanner) {
  const AdSettings settings;
  for (float interval :
       {settings.IntervalAppOpenFromStart, settings.IntervalBetweenAppOpen,
        settings.IntervalBetweenAppOpenInterstitial, settings.IntervalBetweenAppOpenRewarded,
        settings.IntervalInterstitialFromStart, settings.IntervalBetweenInterstitial,
        settings.IntervalBetweenInterstitialRewarded,
        settings.IntervalBetweenInterstitialAppOpen}) {
    EXPECT_FLOAT_EQ(interval, 5);
  }
  EXPECT_EQ(settings.MaxRetryLoadAd, 10);
  EXPECT_TRUE(settings.enableLoadingShow);
  EXPECT_FLOAT_EQ(settings.timeLoadingShow, 1);
  EXPECT_EQ(settings.BannerTypeValue(), BannerType::Adaptive);
  EXPECT_EQ(settings.BannerPositionValue(), BannerPosition::Bottom);
  EXPECT_EQ(settings.MrecPositionValue(), MrecPosition::BottomCenter);
  EXPECT_EQ(settings.loadAdsType, LoadAdsType::Automatic);
  EXPECT_EQ(settings.externalFileUrl, "Paste your external config file url here");
}

TEST_F(ShippedAssetsTest, ALaunchFromTheShippedAssetsSetsUpBothNetworksAndReadsGameKeysRemotely) {
  engine::SetAssetsDir(ShippedAssets());
  // Has to follow the change of directory and precede the launch, or assets cached from the
  // earlier directory could still be served.
  engine::Resources::ClearCache();
  // Both values are served as strings: "False" must be read as a bool and "33" as a number. The
  // first also opposes the default of true registered below, so a false result can only be the
  // served one.
  SetDocument(R"({"inter_win": "False", "interval_between_interstitial": "33"})");
  engine::Log::ClearRecent();
  StartLaunch();
  // The game registers its keys as the boot does before the store settles.
  Boot([](KobuRemoteConfig& store) { store.SetDefault("inter_win", true); });
  // The fetch completes over several frames; the store's values are read only once it is done.
  ASSERT_TRUE(TickUntil([] { return KobuFirebase::RemoteConfig()->IsFetchDone(); }));
  EXPECT_TRUE(engine::Log::Contains("===> Kobu ADS success!"));
  EXPECT_FALSE(engine::Log::Contains("Kobu Ads Plugin is not properly configured"));
  ASSERT_TRUE(Store().IsFetchSuccess());
  EXPECT_FALSE(Store().GetBoolCustomConfig("inter_win")) << "the served value, not the default";

  engine::PlayerPrefs::SetInt("UserConsent", 1);
  Advertisements& ads = StartAds();
  ASSERT_EQ(fakes->made, 2);
  ASSERT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  const auto& admob = FakeAdmob().initializeCalls[0].platforms;
  // Guards the indexing below, since reading element 0 of an empty list is undefined.
  ASSERT_FALSE(admob.empty());
  EXPECT_EQ(admob[0].platform, SupportedPlatforms::Android);
  EXPECT_EQ(admob[0].idInterstitial.id, "sandbox-admob-inter");
  ASSERT_EQ(FakeMax().initializeCalls.size(), 1u);
  EXPECT_EQ(FakeMax().initializeCalls[0].platforms.at(0).idMrec.id, "sandbox-applovin-mrec");
  // The served "33" has travelled through the store into the manager's own pacing field.
  EXPECT_FLOAT_EQ(ads.intervalBetweenInterstitial, 33);
  EXPECT_EQ(ads.GetInterstitialAdvertisers().size(), 2u);
  EXPECT_EQ(ads.GetMrecAdvertisers().size(), 1u);
  EXPECT_NE(Advertisements::PopupLoading(), nullptr);
}

}  // namespace
}  // namespace KobuToolKit::testing
