// The routing of rewarded videos, banners (fall-through, hide, reconnection, collapsible
// timing, return after a full-screen ad), MREC and native ads, with two scripted networks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "toolkit/ads/mediation/toast_no_video.h"
#include "toolkit/common/kobu_common_canvas.h"

namespace KobuToolKit::testing {
namespace {

using Fmt = SupportedAdTypes;

// Each test follows one path: Start brings the manager up with a stored consent, the test scripts
// the two fakes' readiness and answers, makes a request on Advertisements, and then reads back
// what the fakes recorded. Answers come from the fakes' scripted values or, where a test holds one
// back, from a pending callback it fires by hand. The connection helpers drive process-wide state,
// which the destructor releases, and time moves when a test advances the world.
class RoutingTest : public AdsFixture {
 protected:
  // The consent is stored after StartLaunch and before StartAds, because the manager reads it
  // while starting and would otherwise run the consent form first. The loading show is switched
  // off because the tests read the fakes' calls right after a request, with no frame in between.
  Advertisements& Start() {
    StartLaunch();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    Advertisements& ads = StartAds();
    ads.enableLoadingShow = false;
    return ads;
  }
  // The whole recorded string must match, so a call logged with a placement, such as
  // "ShowRewardVideo:win_claim_x5_reward", is not counted under "ShowRewardVideo".
  static int Count(const FakeAds& fake, std::string_view call) {
    int n = 0;
    for (const std::string& c : fake.calls) n += c == call;
    return n;
  }
  // The override is static and outlives the fixture; without this reset a test that ended offline
  // would hand that state to the next one.
  ~RoutingTest() override { engine::Network::SetOverride(std::nullopt); }
  // The connection as the toolkit's watch sees it.
  static void SetOnline(bool online) {
    KobuCommon::Instance()->Initialize();
    KobuCommonConfig::EnableNetworkReachable = true;
    KobuCommonConfig::EnableInternetConnection = false;  // the interface alone decides
    engine::Network::SetOverride(online ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable);
    // The check is forced here so that the new state holds when the helper returns, instead of at
    // the watch's next turn.
    KobuCommon::ForceCheckInternetConnection();
    // ASSERT returns from this helper only, so the calling test runs on after a failure here.
    ASSERT_EQ(KobuCommon::IsInternetAvailability(), online);
  }
  // Null when there is no canvas yet, or when its toast slot is empty or holds another type, so
  // callers check the result before the first use.
  static ToastNoVideo* Toast() {
    KobuCommonCanvas* ui = KobuCommon::UI();
    return ui ? dynamic_cast<ToastNoVideo*>(ui->goToastNoVideo.get()) : nullptr;
  }
};

// ---- rewarded ---------------------------------------------------------------------------

TEST_F(RoutingTest, ARewardedRequestShowsTheFirstReadyNetworkAndStampsTheRewardedTime) {
  Advertisements& ads = Start();
  FakeMax().rewardedReady = true;
  // Moves the clock off zero, so that the stamp checked below differs from the 0 the field holds
  // before any show.
  world->Advance(2);
  std::optional<bool> result;
  ads.ShowRewardedVideoWithPlacement([&](bool done) { result = done; }, "win_claim_x5_reward");
  EXPECT_EQ(FakeMax().calls.back(), "ShowRewardVideo:win_claim_x5_reward");
  EXPECT_EQ(ads.positionShowRewarded, "win_claim_x5_reward");
  EXPECT_FLOAT_EQ(ads.timeShowRewarded, static_cast<float>(engine::Time::time()));
  EXPECT_FALSE(result.has_value()) << "the network decides";
  // Fires the completion callback the fake kept. The second call below passes false: if it got
  // through, result would flip from true to false.
  FakeMax().pendingCompleted(true);
  EXPECT_EQ(result, true);
  FakeMax().pendingCompleted(false);
  EXPECT_EQ(result, true) << "a network that answers twice is heard once";
}

// A request that finds no video leaves its callback uncalled, neither true nor false, so game code
// must not wait for an answer to carry on. The toast is the player's sign, and the placement and
// time of the last show stay untouched.
TEST_F(RoutingTest, WithoutAReadyVideoTheToastShowsAndTheCallerIsNotCalled) {
  Advertisements& ads = Start();
  world->Advance(1);
  int calls = 0;
  ads.ShowRewardedVideo("skip_level", [&](bool) { ++calls; });
  ASSERT_NE(Toast(), nullptr);
  // The toast opens a moment after the request, not inside it, so frames have to run before its
  // state is read.
  world->Frames(2);
  EXPECT_TRUE(Toast()->gameObject().activeSelf()) << "after 0.02 s of real time";
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(ads.timeShowRewarded, 0);
  EXPECT_EQ(ads.positionShowRewarded, "") << "nothing was shown";
}

// Both rows must give exactly one true before the request returns, as no frame runs in between.
// AdMob is made ready to show that even a loaded video is passed over, and allowShowAds is off to
// show that it does not block the free reward. The log line belongs to the empty list alone.
TEST_F(RoutingTest, DebugModeOrNoRewardedNetworkRewardsAtOnceWhateverAllowShowAdsSays) {
  struct Row {
    const char* what;
    bool debugMode;
    bool emptyList;
  };
  const Row rows[] = {{"debug mode", true, false}, {"no rewarded network", false, true}};
  for (const Row& row : rows) {
    Advertisements& ads = Start();
    ads.debugMode = row.debugMode;
    ads.allowShowAds = false;
    if (row.emptyList) ads.rewardedAdvertisers.clear();
    FakeAdmob().rewardedReady = true;
    engine::Log::ClearRecent();
    std::vector<bool> results;
    ads.ShowRewardedVideo("skip_level", [&](bool done) { results.push_back(done); });
    EXPECT_EQ(results, std::vector<bool>{true}) << row.what;
    EXPECT_EQ(Count(FakeAdmob(), "ShowRewardVideo"), 0) << row.what;
    EXPECT_EQ(engine::Log::Contains("the reward is given without an ad"), row.emptyList)
        << row.what;
  }
}

// With AdMob erased from the list, naming it stands for a network that is not listed. A listed
// network that is not ready ends in the toast; an unlisted one sends the request on to the order,
// which here holds AppLovin.
TEST_F(RoutingTest, ANamedRewardedNetworkIsAskedFirstAndOtherwiseTheOrderDecides) {
  Advertisements& ads = Start();
  std::vector<AdEventData> callShows;
  ads.OnRewardedCallShow.Connect([&](const AdEventData& d) { callShows.push_back(d); });
  ads.rewardedAdvertisers.erase(ads.rewardedAdvertisers.begin());  // AppLovin alone
  struct Row {
    const char* what;
    SupportedAdvertisers named;
    bool maxReady;
    std::string maxShows;  // the call the AppLovin fake got, "" for none
    bool toast;
  };
  const Row rows[] = {
      {"named and ready", SupportedAdvertisers::AppLovin, true, "ShowRewardVideo", false},
      {"named, not ready", SupportedAdvertisers::AppLovin, false, "", true},
      // Not in the list: never a free reward, the order is asked.
      {"not listed, order has one", SupportedAdvertisers::Admob, true, "ShowRewardVideo", false},
      {"not listed, order has none", SupportedAdvertisers::Admob, false, "", true},
  };
  for (const Row& row : rows) {
    FakeMax().rewardedReady = row.maxReady;
    FakeMax().calls.clear();
    // A toast left open by an earlier row would be read as this row's result, so it is closed
    // first.
    if (ToastNoVideo* toast = Toast()) toast->gameObject().SetActive(false);
    int calls = 0;
    ads.ShowRewardedVideo(row.named, "skip_level", [&](bool) { ++calls; });
    world->Frames(2);
    EXPECT_EQ(FakeMax().calls.empty() ? "" : FakeMax().calls.back(), row.maxShows) << row.what;
    EXPECT_EQ(calls, 0) << row.what << ": only a network answers";
    EXPECT_EQ(Toast()->gameObject().activeSelf(), row.toast) << row.what;
  }
  // Rows one to three each report once: ready, named but not loaded, and found through the order.
  // Row four finds no network and adds nothing, hence 3 events for 4 requests.
  EXPECT_EQ(callShows.size(), 3u) << "one per request that found a network";
  EXPECT_EQ(callShows.front().AdShowResult, "Co_Eligible");
  EXPECT_EQ(callShows[1].AdShowResult, "Ad_Not_Loaded");
}

// ---- banner -------------------------------------------------------------------------------

TEST_F(RoutingTest, ABannerFallsThroughTheOrderToTheNextUnusedNetwork) {
  // One row scripts both answers and gives the expected walk. In the second row AdMob answers
  // false, AppLovin is the next unused network and answers true, so each has one show and the
  // banner is on screen.
  struct Row {
    const char* what;
    std::optional<bool> admob, max;  // none: the answer comes later, false
    bool admobMarksUsed;
    int admobShows, maxShows;
    bool onScreen;
    const char* log;
  };
  const Row rows[] = {
      {"AdMob fills", true, true, true, 1, 0, true, "Banner is on screen"},
      {"AdMob fails, AppLovin fills", false, true, true, 1, 1, true, "Banner is on screen"},
      {"both fail", false, false, true, 1, 1, false, "No Banners Available"},
      {"AdMob fails later", std::nullopt, true, true, 1, 1, true, "Banner is on screen"},
      // A network that answers before marking itself used is not asked again and again.
      {"AdMob fails before marking", false, false, false, 1, 1, false, "No Banners Available"},
  };
  for (const Row& row : rows) {
    // Every row starts the manager anew; the expected show counts are per row and rely on counters
    // that begin at zero.
    Advertisements& ads = Start();
    FakeAdmob().bannerAnswer = row.admob;
    FakeAdmob().bannerMarksUsed = row.admobMarksUsed;
    FakeMax().bannerAnswer = row.max;
    engine::Log::ClearRecent();
    ads.ShowBanner();
    // Delivers the held answer after ShowBanner has returned, so the step to AppLovin has to be
    // made from the callback itself.
    if (!row.admob) FakeAdmob().pendingDisplayed(false);
    EXPECT_EQ(FakeAdmob().bannerShows, row.admobShows) << row.what;
    EXPECT_EQ(FakeMax().bannerShows, row.maxShows) << row.what;
    EXPECT_EQ(ads.IsBannerOnScreen(), row.onScreen) << row.what;
    EXPECT_TRUE(engine::Log::Contains(row.log)) << row.what;
  }
}

// The used marks last for one request. If they survived it, the second ShowBanner would find both
// networks spent and the counts would stay at 1 instead of reaching 2.
TEST_F(RoutingTest, EveryBannerRequestWalksTheWholeOrderAgain) {
  Advertisements& ads = Start();
  FakeAdmob().bannerAnswer = false;
  FakeMax().bannerAnswer = false;
  ads.ShowBanner();
  ads.ShowBanner(BannerType::Adaptive, BannerPosition::Top);
  EXPECT_EQ(FakeAdmob().bannerShows, 2);
  EXPECT_EQ(FakeMax().bannerShows, 2);
  EXPECT_EQ(ads.adsBannerType, BannerType::Adaptive);
  EXPECT_EQ(ads.adsBannerPosition, BannerPosition::Top);

  // One network first, then the order.
  FakeMax().bannerAnswer = true;
  // AppLovin is asked ahead of AdMob and fills, so its count goes from 2 to 3 while AdMob stays at
  // 2.
  ads.ShowBanner(SupportedAdvertisers::AppLovin);
  EXPECT_EQ(FakeMax().bannerShows, 3);
  EXPECT_EQ(FakeAdmob().bannerShows, 2);
  EXPECT_EQ(ads.currentBannerAdvertiser(), &FakeMax());
  EXPECT_TRUE(ads.IsBannerOnScreen());

  // Debug mode or ads off: the order asks nobody (the named request ignores debug mode).
  ads.debugMode = true;
  ads.ShowBanner();
  // The 5 is AdMob's 2 plus AppLovin's 3 from before, so the request in debug mode added none.
  EXPECT_EQ(FakeAdmob().bannerShows + FakeMax().bannerShows, 5);
  ads.ShowBanner(SupportedAdvertisers::AppLovin);
  EXPECT_EQ(FakeMax().bannerShows, 4);
  // Unlike debug mode, this switch also stops a request that names its network: the count stays at
  // 4.
  ads.allowShowAds = false;
  ads.ShowBanner(SupportedAdvertisers::AppLovin);
  EXPECT_EQ(FakeMax().bannerShows, 4);
}

// AdMob's answer is held back so that the hide falls between the request and its failure. The late
// false would normally pass the request on to AppLovin; after a hide it must end there, or a
// banner would appear that the game has just put away.
TEST_F(RoutingTest, HidingWhileABannerRequestIsPendingStopsTheFallThrough) {
  Advertisements& ads = Start();
  FakeAdmob().bannerAnswer = std::nullopt;
  ads.ShowBanner();
  // Cleared after the request, so the message looked for below can come only from the hide or the
  // late answer.
  engine::Log::ClearRecent();
  ads.HideBanner();
  EXPECT_EQ(Count(FakeAdmob(), "HideBanner"), 1);
  EXPECT_EQ(Count(FakeMax(), "HideBanner"), 1) << "every network, not only the banner list";
  FakeAdmob().pendingDisplayed(false);
  EXPECT_EQ(FakeMax().bannerShows, 0);
  EXPECT_TRUE(engine::Log::Contains("Stop Loading Banners"));
  EXPECT_FALSE(ads.IsBannerOnScreen());

  ads.DestroyBanner();
  EXPECT_EQ(Count(FakeMax(), "DestroyBanner"), 1);
  EXPECT_TRUE(ads.hideBanners);
  ads.ShowBanner();
  EXPECT_FALSE(ads.hideBanners) << "a request clears it";
}

// A returning connection repeats the banner request only after the game has asked for one, and
// only while allowShowBanner holds. The first show makes 1, and the two rounds of loss and return
// bring it to 2 and 3.
TEST_F(RoutingTest, TheBannerIsAskedForAgainEachTimeTheConnectionReturnsOnceOneWasWanted) {
  Advertisements& ads = Start();
  // Lost and back before any banner was wanted: nothing is forced on the game.
  SetOnline(false);
  world->Frames(1);
  SetOnline(true);
  world->Frames(1);
  EXPECT_EQ(FakeAdmob().bannerShows, 0);

  ads.ShowBanner();
  for (int round = 1; round <= 2; ++round) {
    SetOnline(false);
    world->Frames(3);
    EXPECT_EQ(FakeAdmob().bannerShows, round) << "not while offline";
    SetOnline(true);
    // Three frames instead of one, so a request repeated on every frame after the return would be
    // caught as a higher count.
    world->Frames(3);
    EXPECT_EQ(FakeAdmob().bannerShows, round + 1) << "once per return";
  }
  ads.allowShowBanner = false;
  SetOnline(false);
  world->Frames(1);
  SetOnline(true);
  world->Frames(1);
  EXPECT_EQ(FakeAdmob().bannerShows, 3) << "banners switched off by the game";
}

// A forced show needs no earlier request: with no current network it starts one. HideBanner does
// not stop a later forced show, but allowShowBanner does. The height of 100 stands in both when
// there is no network and when the network reports 0.
TEST_F(RoutingTest, ForcedShowsReuseTheCurrentNetworkAndTheHeightFallsBackTo100) {
  Advertisements& ads = Start();
  EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 100) << "no banner network yet";
  ads.ForceShowBanner();
  EXPECT_EQ(FakeAdmob().bannerShows, 1) << "without a current network: a new request";
  EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 100) << "a network whose height is 0";
  ads.HideBanner();
  ads.ForceShowBanner();
  EXPECT_EQ(FakeAdmob().bannerShows, 2);
  EXPECT_TRUE(ads.IsBannerOnScreen());
  ads.allowShowBanner = false;
  ads.ForceShowBanner();
  EXPECT_EQ(FakeAdmob().bannerShows, 2);
  EXPECT_FALSE(ads.IsBannerAvailable());
}

TEST_F(RoutingTest, TheCollapsibleBannerWaitsItsStartIntervalAndItsGap) {
  Advertisements& ads = Start();
  ads.useAdmobCollapsibleBanner = true;
  ads.intervalCollapsibleBannerFromStart = 60;
  ads.intervalBetweenCollapsibleBanner = 5;
  // A step of 1/64 is exact in binary, so adding up frames brings no rounding and the limits below
  // can be tested to the frame.
  world->clock().SetStep(1.0 / 64);
  // Ticks frame by frame until the clock reaches t, and does nothing if it is already there, so
  // the times passed in must rise.
  auto advanceTo = [&](double t) {
    while (engine::Time::time() < t) world->world().Tick();
  };
  advanceTo(59);
  EXPECT_FALSE(ads.CanShowCollapsibleBanner());
  ads.ShowBannerCollap();
  EXPECT_EQ(Count(FakeAdmob(), "ForceReloadBanner"), 0);
  EXPECT_EQ(FakeAdmob().bannerShows, 1) << "the banner is shown all the same";
  advanceTo(61);
  EXPECT_TRUE(ads.CanShowCollapsibleBanner());
  ads.ShowBannerCollap();
  EXPECT_EQ(Count(FakeAdmob(), "ForceReloadBanner"), 1);
  // The gap runs from this stamp, not from the request. Stamped at 61 with a gap of 5, it ends at
  // 66; the check at 65.984375 is 66 - 1/64, the last frame before it.
  ads.SetTimeShowCollapsibleBanner();  // the collapsible banner is on screen
  advanceTo(65.984375);
  EXPECT_FALSE(ads.CanShowCollapsibleBanner());
  advanceTo(66);
  EXPECT_TRUE(ads.CanShowCollapsibleBanner());
  ads.useAdmobCollapsibleBanner = false;
  EXPECT_FALSE(ads.CanShowCollapsibleBanner());
}

// The end of a full-screen ad, by closing or by a failed show, brings back what was there before.
// Each part builds on the counts and flags left by the one above, so the order of the parts
// matters.
TEST_F(RoutingTest, AfterAFullScreenAdTheBannerOrAWantedMrecComesBack) {
  Advertisements& ads = Start();
  bool gameWants = false;
  int gameShows = 0;
  ads.gameWantsMrec = [&] { return gameWants; };
  ads.gameShowMrecAds = [&] { ++gameShows; };
  FakeMax().mrecReady = true;

  // Without a banner ever shown nothing comes back.
  FakeAdmob().Report(Fmt::Interstitial, "closed");
  world->Advance(1);
  EXPECT_EQ(FakeAdmob().bannerShows, 0);

  // Shown and hidden at once: the earlier show is enough for the banner to come back, even though
  // it was hidden when the ad closed.
  ads.ShowBanner();
  ads.HideBanner();
  FakeAdmob().Report(Fmt::Interstitial, "closed");
  // 0.4 s falls short of the delay of 0.5 s and the next 0.2 s, 0.6 s in total, pass it.
  world->Advance(0.4);
  EXPECT_EQ(FakeAdmob().bannerShows, 1);
  world->Advance(0.2);
  EXPECT_EQ(FakeAdmob().bannerShows, 2) << "forced back 0.5 s after the close";
  EXPECT_EQ(gameShows, 0);

  // An MREC hidden for an app-open ad takes the banner's place again.
  gameWants = true;
  ads.ShowMRec(MrecPosition::TopLeft);
  // This hide leaves the showing flag set, which is how the close below knows that the MREC is
  // still wanted. It returns at BottomCenter, not at the TopLeft it was first shown at.
  ads.HideMrecForAppOpen();
  ASSERT_TRUE(ads.IsMrecShowing());
  FakeMax().calls.clear();
  FakeAdmob().Report(Fmt::AppOpen, "closed");
  world->Advance(1);
  EXPECT_EQ(FakeMax().calls, std::vector<std::string>{"ShowMRec"});
  EXPECT_EQ(ads.adsMrecPosition, MrecPosition::BottomCenter);
  EXPECT_EQ(FakeAdmob().bannerShows, 2) << "the MREC instead of the banner";

  // After an interstitial the game's facade shows its MREC and the banner returns too.
  ads.HideMrec();
  FakeAdmob().Report(Fmt::Rewarded, "show_failed");
  // The game's callback runs inside the report, before any time passes, while the banner still
  // waits out its delay.
  EXPECT_EQ(gameShows, 1);
  world->Advance(1);
  EXPECT_EQ(FakeAdmob().bannerShows, 3);

  ads.allowShowAds = false;
  FakeAdmob().Report(Fmt::Interstitial, "closed");
  world->Advance(1);
  EXPECT_EQ(gameShows, 1);
  EXPECT_EQ(FakeAdmob().bannerShows, 3);
}

// ---- MREC and native ----------------------------------------------------------------------

TEST_F(RoutingTest, TheMrecIsShownOnlyWhenReadyAndItsFlagFollowsHideAndDestroy) {
  Advertisements& ads = Start();
  ads.ShowMRec(MrecPosition::TopLeft);
  EXPECT_FALSE(ads.IsMrecShowing()) << "not ready";
  // Before loading, the pair still names the network and only the flag is false. With ads switched
  // off, further down, the network is null as well.
  EXPECT_EQ(ads.IsMrecAvailable(), (std::pair<ICustomAds*, bool>{&FakeMax(), false}));
  std::vector<bool> answers;
  // The callback hears false straight away when nothing is ready; such a request does not reach
  // the network.
  ads.ShowMRec([&](bool ok) { answers.push_back(ok); });
  FakeMax().mrecReady = true;
  ads.ShowMRec([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(ads.IsMrecShowing());
  EXPECT_EQ(ads.currentMrecAdvertiser(), &FakeMax());
  ads.HideMrecForAppOpen();
  EXPECT_TRUE(ads.IsMrecShowing());
  ads.HideMrec();
  EXPECT_FALSE(ads.IsMrecShowing());
  ads.ShowMRec(MrecPosition::TopLeft);
  ads.DestroyMrec();
  EXPECT_FALSE(ads.IsMrecShowing());
  // The two requests made before mrecReady left no entry. Both kinds of hide send the same
  // HideMRec, so the difference between them lies in the manager's flag, not in the network call.
  EXPECT_EQ(FakeMax().calls, (std::vector<std::string>{"ShowMRec", "HideMRec", "HideMRec",
                                                       "ShowMRec", "DestroyMrec"}));
  ads.allowShowAds = false;
  EXPECT_EQ(ads.IsMrecAvailable(), (std::pair<ICustomAds*, bool>{nullptr, false}));
  EXPECT_EQ(Count(FakeAdmob(), "ShowMRec"), 0) << "MREC comes from AppLovin only";
}

// Loading reaches the native networks even before one is chosen, and logs an error about the
// missing choice. GetNativeData makes the choice and records the placement, even when it returns
// no data.
TEST_F(RoutingTest, NativeCallsGoToTheChosenAdmobAdapterOrWarn) {
  Advertisements& ads = Start();
  engine::Log::ClearRecent();
  ads.LoadNativeAd();
  EXPECT_EQ(Count(FakeAdmob(), "LoadNativeAd"), 1) << "every native network";
  EXPECT_TRUE(engine::Log::Contains("[Error] Current Native Advertiser NULL"));
  EXPECT_EQ(ads.GetNativeData("native_home"), std::nullopt) << "the adapters serve none";
  EXPECT_EQ(ads.positionShowNativeAd, "native_home");
  EXPECT_EQ(ads.currentNativeAdvertiser(), &FakeAdmob());
  ads.LoadNativeAd();
  EXPECT_EQ(Count(FakeAdmob(), "LoadNativeAd"), 2);
  EXPECT_FALSE(ads.IsNativeAdReady());
  // With the list empty the next GetNativeData drops the earlier choice, so the current network
  // goes back to null.
  ads.nativeAdvertisers.clear();
  EXPECT_EQ(ads.GetNativeData("x"), std::nullopt);
  EXPECT_EQ(ads.currentNativeAdvertiser(), nullptr);
}

}  // namespace
}  // namespace KobuToolKit::testing
