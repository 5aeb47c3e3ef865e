// Interstitial and app-open pacing on the game clock, the eligibility verdict of "call_show",
// the delayed show behind the overlay, the loading screen's waits and the app-open ad on
// return to the app. The clock steps 1/64 s, so times compare exactly as written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"

namespace KobuToolKit::testing {
namespace {

using Fmt = SupportedAdTypes;

// Runs the manager on a stepped clock with both fake networks ready, and collects every call_show
// report, so a test can tie a request to its verdict, its show and its callback.
class PacingTest : public AdsFixture {
 protected:
  // The intervals are overwritten after StartAds, so the asset's values play no part. With the
  // fakes ready and each interval at 5 s, a test only has to change the one condition it is about.
  Advertisements& Start() {
    StartLaunch();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    Advertisements& ads = StartAds();
    // Started without a frame, so game time is an exact sum of 1/64 s steps from here.
    world->clock().SetStep(1.0 / 64);
    for (float* interval :
         {&ads.intervalAppOpenFromStart, &ads.intervalBetweenAppOpen,
          &ads.intervalBetweenAppOpenInterstitial, &ads.intervalBetweenAppOpenRewarded,
          &ads.intervalInterstitialFromStart, &ads.intervalBetweenInterstitial,
          &ads.intervalBetweenInterstitialAppOpen, &ads.intervalBetweenInterstitialRewarded}) {
      *interval = 5;
    }
    // With the overlay off, a show reaches the network inside the request call, and tests can
    // check it on the next line.
    ads.enableLoadingShow = false;
    for (FakeAds* fake : {&FakeAdmob(), &FakeMax()}) {
      fake->interstitialReady = fake->appOpenReady = fake->rewardedReady = true;
    }
    // The three signals feed one list, so its order is the order of the requests across formats.
    ads.OnInterCallShow.Connect([this](const AdEventData& d) { callShows.push_back(d); });
    ads.OnAppOpenCallShow.Connect([this](const AdEventData& d) { callShows.push_back(d); });
    ads.OnRewardedCallShow.Connect([this](const AdEventData& d) { callShows.push_back(d); });
    return ads;
  }
  // Stops on the first step at or past the target: 15.2 is no multiple of 1/64, so the clock ends
  // at 15.203125. It cannot go back, and it would loop forever with the time scale at 0.
  void AdvanceTo(double seconds) {
    while (engine::Time::time() < seconds) world->world().Tick();
  }
  // The shows the fake AdMob was asked for, in order.
  int AdmobShows(std::string_view prefix) const {
    int n = 0;
    // Adds 1 for each recorded call that begins with the prefix, so "ShowInterstitial" also counts
    // calls with a placement attached.
    for (const std::string& call : FakeAdmob().calls) n += call.starts_with(prefix);
    return n;
  }

  // Grows over the whole test; callers remember its size before a request and compare afterwards.
  std::vector<AdEventData> callShows;
};

// Plays one timeline on one manager, so each row depends on the stamps left by the rows above it.
// A row cannot be moved or dropped without working out the later ones again.
TEST_F(PacingTest, RequestsAreShownOrRefusedByTheIntervalsWithTheVerdictOfTheirCallShow) {
  Advertisements& ads = Start();
  struct Row {
    double at;
    Fmt format;
    const char* placement;
    const char* verdict;
    bool shown;
  };
  // Every interval 5 s. Interstitials by ShowInterstitial, app-open ads by
  // ShowAppOpenAdWithConditions, rewarded videos by ShowRewardedVideo.
  const Row rows[] = {
      {2.0, Fmt::Interstitial, "i2", "Co_Eligible", false},  // verdict ignores the start rule
      {4.0, Fmt::Interstitial, "i4", "Co_Eligible", false},
      {5.0, Fmt::Interstitial, "i5", "Co_Eligible", false},  // strictly after the start
      {5.109375, Fmt::Interstitial, "i51", "Co_Eligible", true},
      {8.0, Fmt::AppOpen, "a8", "Not_Enough_Interval_Time_With_Inter", false},
      {9.0, Fmt::Interstitial, "i9", "Not_Enough_Interval_Time_With_Inter", false},
      {10.109375, Fmt::Interstitial, "i10", "Co_Eligible", true},  // a gap of exactly 5
      {11.0, Fmt::Rewarded, "r11", "Co_Eligible", true},           // rewarded is not paced
      {15.2, Fmt::Interstitial, "i15", "Not_Enough_Interval_Time_With_Reward", false},
      {15.5, Fmt::AppOpen, "a15", "Not_Enough_Interval_Time_With_Reward", false},
      {16.0, Fmt::AppOpen, "a16", "Co_Eligible", true},
      {18.0, Fmt::Interstitial, "i18", "Not_Enough_Interval_Time_With_AppOpen", false},
      {18.5, Fmt::AppOpen, "a18", "Not_Enough_Interval_Time_With_AppOpen", false},
      {30.0, Fmt::Interstitial, "i30", "Co_Eligible", true},
  };
  // Indexed by the number behind the format, so each format used in the rows must stay below 7.
  // The entries start empty, as does the placement in the first report of a format.
  std::string lastShown[7];  // per format: the placement the next call_show carries
  for (const Row& row : rows) {
    SCOPED_TRACE(row.placement);
    AdvanceTo(row.at);
    const std::size_t reports = callShows.size();
    const int showsBefore = AdmobShows("Show");
    int closed = 0;
    std::optional<bool> rewarded;
    switch (row.format) {
      case Fmt::Interstitial:
        // Asked before the request, because a show stamps the time and would turn the answer to
        // false.
        EXPECT_EQ(ads.CanShowInterstitial(), row.shown);
        ads.ShowInterstitial(
            row.placement, [&] { ++closed; }, false);
        break;
      case Fmt::AppOpen:
        EXPECT_EQ(ads.CanShowOpenAd(), row.shown);
        ads.ShowAppOpenAdWithConditions(row.placement, [&] { ++closed; });
        break;
      default:
        ads.ShowRewardedVideo(row.placement, [&](bool done) { rewarded = done; });
        break;
    }
    // Stops the test if the report is missing, since back() on an empty list is undefined and
    // would otherwise return an older row's report.
    ASSERT_EQ(callShows.size(), reports + 1);
    const AdEventData& report = callShows.back();
    EXPECT_EQ(report.AdAction, "call_show");
    EXPECT_EQ(report.AdShowResult, row.verdict);
    EXPECT_EQ(report.AdPlatForm, "Admob");
    EXPECT_EQ(report.AdUnitName, "fake-" + std::string(MemberName(row.format)));
    // The report goes out before the new placement is stored. "i9" and "i10" both carry "i51", and
    // "i15" carries "i10"; a refused request leaves no trace.
    EXPECT_EQ(report.AdPlacement, lastShown[static_cast<int>(row.format)])
        << "the placement of the previous request that was shown";
    EXPECT_EQ(AdmobShows("Show") - showsBefore, row.shown ? 1 : 0);
    if (row.format != Fmt::Rewarded) {
      EXPECT_EQ(closed, row.shown ? 0 : 1) << "refused: the caller goes on at once";
    }
    if (row.shown) {
      lastShown[static_cast<int>(row.format)] = row.placement;
      // The ad is dismissed; the stamp stays where the show started.
      if (row.format == Fmt::Rewarded) {
        // The fake holds the callback until it is called here, which stands for the player
        // finishing the video.
        FakeAdmob().pendingCompleted(true);
        EXPECT_EQ(rewarded, true);
      } else {
        FakeAdmob().pendingClosed();
        EXPECT_EQ(closed, 1);
      }
    }
  }
  // The stamps hold the start times of the last shows, "i30", "r11" and "a16"; the refused
  // requests in between did not move them.
  EXPECT_FLOAT_EQ(ads.timeShowInterstitial, 30);
  EXPECT_FLOAT_EQ(ads.timeShowRewarded, 11);
  EXPECT_FLOAT_EQ(ads.timeShowAppOpen, 16);
}

TEST_F(PacingTest, TheVerdictLooksAtReadinessAndAdsOffButNeverDecidesAShow) {
  Advertisements& ads = Start();
  AdvanceTo(1);
  // Sets the rewarded stamp to 1. With it the rows below get the from-start verdict at 3 s,
  // whereas the interstitial requested at 2 s in the test above, before any show, got Co_Eligible.
  ads.ShowRewardedVideo("r1", [](bool) {});
  AdvanceTo(3);
  struct Row {
    Fmt format;
    bool loaded;
    bool adsOn;
    const char* verdict;
  };
  // The rows pin the order of the checks for interstitial and app-open ads: ads off beats not
  // loaded, and both beat the start interval. Rewarded looks at loading but not at ads off, and a
  // banner is eligible even with both against it.
  const Row rows[] = {
      {Fmt::Interstitial, true, true, "Not_Enough_Interval_Time_From_Start"},
      {Fmt::AppOpen, true, true, "Not_Enough_Interval_Time_From_Start"},
      {Fmt::Interstitial, false, true, "Ad_Not_Loaded"},
      {Fmt::Interstitial, true, false, "Ad_Removed"},
      {Fmt::AppOpen, false, false, "Ad_Removed"},
      {Fmt::Rewarded, false, false, "Ad_Not_Loaded"},
      {Fmt::Rewarded, true, false, "Co_Eligible"},
      {Fmt::Native, false, true, "Ad_Not_Loaded"},
      {Fmt::Banner, false, false, "Co_Eligible"},
  };
  for (const Row& row : rows) {
    ads.allowShowAds = row.adsOn;
    EXPECT_EQ(ads.AdConditionShowReult(row.format, row.loaded), row.verdict)
        << MemberName(row.format) << " loaded " << row.loaded << " ads " << row.adsOn;
  }
  ads.allowShowAds = true;
  // At exactly the from-start interval the verdict admits what pacing refuses.
  ads.timeShowRewarded = 0.015625f;
  // The gap to the rewarded stamp of 0.015625 is now exactly 5, so that rule is out of the way.
  // The time also equals the start interval set below, where pacing demands strictly more and the
  // verdict accepts equality. All these values are multiples of 1/64 and exact in a float.
  AdvanceTo(5.015625);
  ads.intervalInterstitialFromStart = 5.015625f;
  EXPECT_FALSE(ads.CanShowInterstitial());
  EXPECT_EQ(ads.AdConditionShowReult(Fmt::Interstitial, true), "Co_Eligible");
}

TEST_F(PacingTest, SkippingTheAppOpenTimeBlocksBothFormatsForTheirGaps) {
  Advertisements& ads = Start();
  AdvanceTo(30);
  // Counts for pacing as if an app-open ad had started at 30, so both formats stay blocked one
  // step before 35 (a gap of 4.984375) and open again at a gap of exactly 5.
  ads.SkipTimeAppOpen();
  AdvanceTo(34.984375);
  EXPECT_FALSE(ads.CanShowOpenAd());
  EXPECT_FALSE(ads.CanShowInterstitial());
  AdvanceTo(35);
  EXPECT_TRUE(ads.CanShowOpenAd());
  EXPECT_TRUE(ads.CanShowInterstitial());
  EXPECT_EQ(AdmobShows("Show"), 0) << "nothing was shown";
}

TEST_F(PacingTest, EveryRefusalCallsBackAtOnceAndNoNetworkMeansNoCallShow) {
  Advertisements& ads = Start();
  // Past the start interval of 5 s, so a refusal below comes from the row's own setup and not from
  // pacing.
  AdvanceTo(6);
  using Request = std::function<void(Advertisements&, int&)>;
  struct Row {
    const char* what;
    std::function<void(Advertisements&)> setUp;
    Request request;
    bool callShow;
  };
  const Request inter = [](Advertisements& a, int& n) {
    a.ShowInterstitial(
        "x", [&n] { ++n; }, true);
  };
  // Counts only a text of seven characters that begins with U; a call with other text adds 0 and
  // fails the row's expected count of 1.
  const Request text = [](Advertisements& a, int& n) {
    a.ShowInterstitial(
        "x", [&n](const std::string& name) { n += name.size() == 7 && name[0] == 'U'; }, true);
  };
  // This form takes two callbacks. The refusal must use the second, which adds 1; the first would
  // add 100 and show up as a wrong count.
  const Request one = [](Advertisements& a, int& n) {
    a.ShowInterstitialWithPlacement2(
        SupportedAdvertisers::AppLovin, "x", [&n] { n += 100; }, [&n] { ++n; }, true);
  };
  const Request appOpen = [](Advertisements& a, int& n) {
    a.ShowAppOpenAdWithNoConditions("x", [&n] { ++n; });
  };
  auto noAds = [](Advertisements& a) { a.allowShowAds = false; };
  auto debugMode = [](Advertisements& a) { a.debugMode = true; };
  auto noneReady = [this](Advertisements&) {
    for (FakeAds* f : {&FakeAdmob(), &FakeMax()}) f->interstitialReady = f->appOpenReady = false;
  };
  auto maxNotReady = [this](Advertisements&) { FakeMax().interstitialReady = false; };
  // A request open to every network sends no report when none is ready, as there is none to report
  // on. A request for one network names it, so it is reported even when that network is not ready.
  const Row rows[] = {
      {"ads off", noAds, inter, true},
      {"debug mode", debugMode, inter, true},
      {"no network ready", noneReady, inter, false},
      {"text callback, debug mode", debugMode, text, true},
      {"text callback, none ready", noneReady, text, false},
      {"one network not ready", maxNotReady, one, true},
      {"one network, ads off", noAds, one, true},
      {"app open, ads off", noAds, appOpen, true},
      {"app open, none ready", noneReady, appOpen, false},
  };
  // All rows share one manager, so whatever a setup may have switched is put back before the next
  // one.
  for (const Row& row : rows) {
    ads.allowShowAds = true;
    ads.debugMode = false;
    for (FakeAds* f : {&FakeAdmob(), &FakeMax()}) f->interstitialReady = f->appOpenReady = true;
    row.setUp(ads);
    const std::size_t reports = callShows.size();
    int answered = 0;
    row.request(ads, answered);
    EXPECT_EQ(answered, 1) << row.what;
    // A callback delivered late, a second time, would come in one of these frames.
    world->Frames(3);
    EXPECT_EQ(answered, 1) << row.what << ": once";
    EXPECT_EQ(callShows.size() - reports, row.callShow ? 1u : 0u) << row.what;
  }
  EXPECT_EQ(AdmobShows("Show") + static_cast<int>(FakeMax().calls.size()), 0);
  EXPECT_FLOAT_EQ(ads.timeShowInterstitial, 0) << "refused requests leave the stamps alone";
  EXPECT_FLOAT_EQ(ads.timeShowAppOpen, 0);
}

// Follows a delayed show through two rounds: one where the ad is still there when the wait ends,
// and one where it has gone.
TEST_F(PacingTest, TheOverlayWaitsOnRealTimeAndAnAdGoneMeanwhileAnswersAtOnce) {
  Advertisements& ads = Start();
  ads.enableLoadingShow = true;
  ads.timeLoadingShow = 1.5f;
  KobuCommonPopupLoading* overlay = Advertisements::PopupLoading();
  ASSERT_NE(overlay, nullptr);
  std::vector<SupportedAdTypes> shown;
  ads.OnAdShow.Connect([&](SupportedAdTypes t) { shown.push_back(t); });
  AdvanceTo(6);

  int closed = 0;
  ads.ShowInterstitialWithPlacement(
      "level_complete", [&] { ++closed; }, true);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_EQ(ads.positionShowInterstitial, "level_complete");
  EXPECT_FLOAT_EQ(ads.timeShowInterstitial, 6) << "stamped before the overlay";
  engine::Time::SetTimeScale(0);  // the wait runs on real time
  // 1.4 s is still short of the 1.5 s wait; the 0.2 s that follow take it past.
  world->Advance(1.4);
  EXPECT_EQ(AdmobShows("ShowInterstitial"), 0);
  world->Advance(0.2);
  EXPECT_EQ(FakeAdmob().calls.back(), "ShowInterstitial:level_complete");
  EXPECT_EQ(shown, std::vector<SupportedAdTypes>{SupportedAdTypes::Interstitial});
  FakeAdmob().Report(Fmt::Interstitial, "open");
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "the ad on screen takes it down";
  FakeAdmob().pendingClosed();
  EXPECT_EQ(closed, 1);

  // The ad expires while the overlay is up: the caller hears at once, the overlay goes.
  engine::Time::SetTimeScale(1);
  // Game time stood still during the first round, so this moves on from 6 and satisfies the 5 s
  // gap to the stamp. The time scale had to be restored first, or the loop would not end.
  AdvanceTo(12);
  ads.ShowInterstitialWithPlacement(
      "level_complete", [&] { ++closed; }, true);
  // Taken away after the request was accepted, so the test passes only if readiness is checked
  // again once the overlay's wait is over.
  FakeAdmob().interstitialReady = false;
  world->Advance(1.6);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_EQ(AdmobShows("ShowInterstitial"), 1);
  EXPECT_EQ(shown.size(), 1u) << "no ad was started";
  EXPECT_FLOAT_EQ(ads.timeShowInterstitial, 12) << "the attempt still counts for pacing";
  // Leaves time for a stray second callback before the count is checked again.
  world->Advance(3);
  EXPECT_EQ(closed, 2);
}

TEST_F(PacingTest, TheFullScreenStepHidesTheBannerAndTheMrecAsConfigured) {
  Advertisements& ads = Start();
  // The two switches are set opposite to each other, so the app-open step must leave the banner
  // alone while the interstitial step hides it.
  ads.hideBannerWhenShowInterstitial = true;
  ads.hideBannerWhenShowAppOpen = false;
  FakeMax().mrecReady = true;
  ads.ShowMRec(MrecPosition::TopLeft);
  ASSERT_TRUE(ads.IsMrecShowing());
  AdvanceTo(6);
  ads.ShowAppOpenAdWithNoConditions("x", [] {});
  // The network is told to hide the MREC although the manager still counts it as showing; the two
  // states are separate, and only the interstitial below clears the manager's one.
  EXPECT_EQ(FakeMax().calls.back(), "HideMRec");
  EXPECT_TRUE(ads.IsMrecShowing()) << "an app-open ad keeps the MREC wanted";
  EXPECT_TRUE(ads.hideBanners == false);
  FakeAdmob().pendingClosed();
  // 6 s after the app-open ad, enough for the interstitial's 5 s gap to it.
  AdvanceTo(12);
  ads.ShowInterstitial(
      "y", [] {}, false);
  EXPECT_FALSE(ads.IsMrecShowing()) << "after an interstitial the game brings it back";
  EXPECT_TRUE(ads.hideBanners);
  EXPECT_EQ(FakeAdmob().calls.back(), "HideBanner");
}

TEST_F(PacingTest, TheLoadingScreenWaitsCheckEveryTenthOfASecondUpToTheStartIntervalOnce) {
  Advertisements& ads = Start();
  for (FakeAds* f : {&FakeAdmob(), &FakeMax()}) f->interstitialReady = f->appOpenReady = false;
  ads.intervalAppOpenFromStart = 1;

  // No ad within the interval: the app-open wait fails after about 1 s, once.
  int completed = 0, failed = 0;
  ads.ShowAppOpenWhenLoading([&] { ++completed; }, [&] { ++failed; });
  world->Advance(0.9);
  EXPECT_EQ(failed, 0);
  // 1.4 s in total, past the interval of 1 s and any rounding to the next check.
  world->Advance(0.5);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);

  // The interstitial wait finds an ad at 0.5 s and shows it with the loading placement; its
  // completion is the ad's closed callback.
  ads.PositionShowInterstitial(Advertisements::kLoadingPlacement);
  int shownClosed = 0;
  const double begin = engine::Time::time();
  ads.ShowInterstitialWhenLoading([&] { ++shownClosed; });
  world->Advance(0.5);
  FakeMax().interstitialReady = true;
  // About 2 s into the game, well short of the 5 s start interval: the loading show is not held
  // back by it.
  ASSERT_TRUE(world->RunUntil([&] { return !FakeMax().calls.empty(); }, 1));
  const double waited = engine::Time::time() - begin;
  // The ad turns up at 0.5 s and is noticed at the next check, so the wait ends within one 0.1 s
  // period plus two clock steps, 0.63125 s at most.
  EXPECT_GT(waited, 0.5);
  EXPECT_LT(waited, 0.5 + 0.1 + 2.0 / 64) << "checked every 0.1 s";
  EXPECT_EQ(FakeMax().calls.back(), "ShowInterstitial");
  EXPECT_EQ(ads.positionShowInterstitial, "loaing|||start_init_ads");
  EXPECT_EQ(callShows.back().AdPlacement, "loaing|||start_init_ads");
  EXPECT_TRUE(ads.isShowedInterWhenLoading);
  EXPECT_EQ(shownClosed, 0);
  FakeMax().pendingClosed();
  EXPECT_EQ(shownClosed, 1);

  // Each wait succeeds once per process: later calls end at once.
  int later = 0;
  ads.ShowInterstitialWhenLoading([&] { ++later; });
  EXPECT_EQ(later, 1);
  // Adds 10 for completed and 100 for failed, so 101 means the earlier 1 plus exactly one failure.
  ads.ShowAppOpenWhenLoading([&] { later += 10; }, [&] { later += 100; });
  EXPECT_EQ(later, 101) << "the app-open wait had used its interval";

  // A from-start interval of 0 does not wait at all.
  ads.intervalInterstitialFromStart = 0;
  // Both leftovers of the finished wait are cleared, so the immediate callback can only be due to
  // the interval of 0.
  ads.isShowedInterWhenLoading = false;
  ads.tickWaitInterWhenLoading = 0;
  int atOnce = 0;
  ads.ShowInterstitialWhenLoading([&] { ++atOnce; });
  EXPECT_EQ(atOnce, 1);
}

// The counterpart of the interstitial wait: an ad found in time only ends the wait with the
// completed callback, and no network is asked to show it. The 0.2 s leave room for a check every
// 0.1 s.
TEST_F(PacingTest, AnAppOpenWaitThatFindsAnAdLeavesTheShowToTheGame) {
  Advertisements& ads = Start();
  int completed = 0, failed = 0;
  ads.ShowAppOpenWhenLoading([&] { ++completed; }, [&] { ++failed; });
  world->Advance(0.2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(ads.IsShowAppOpenWhenLoadingDone());
  EXPECT_EQ(AdmobShows("Show"), 0);
}

TEST_F(PacingTest, ResumingTheAppShowsAnAppOpenAdOnlyWhenEverySwitchAndPacingAllow) {
  Advertisements& ads = Start();
  AdvanceTo(6);
  struct Row {
    const char* what;
    std::function<void(Advertisements&)> setUp;
    bool shown;
  };
  // "paced" puts the interstitial stamp at 5 with the clock at 6, a gap of 1 s. "allowed" has to
  // come last: its show stamps the app-open time, which the loop does not reset, and any row after
  // it would be paced.
  const Row rows[] = {
      {"during the loading screen",
       [](Advertisements& a) { a.allowShowAppOpenWhenAppPause = false; }, false},
      {"switched off in the settings",
       [](Advertisements& a) { a.disableAutoShowAppOpenWhenAppPause = true; }, false},
      {"ads off", [](Advertisements& a) { a.allowShowAds = false; }, false},
      {"paced", [](Advertisements& a) { a.timeShowInterstitial = 5; }, false},
      {"no ad",
       [this](Advertisements&) { FakeAdmob().appOpenReady = FakeMax().appOpenReady = false; },
       false},
      {"allowed", [](Advertisements&) {}, true},
  };
  for (const Row& row : rows) {
    ads.allowShowAppOpenWhenAppPause = true;
    ads.disableAutoShowAppOpenWhenAppPause = false;
    ads.allowShowAds = true;
    ads.timeShowInterstitial = 0;
    FakeAdmob().appOpenReady = FakeMax().appOpenReady = true;
    row.setUp(ads);
    const int before = AdmobShows("ShowAppOpenAd");
    // Pause and resume are checked apart, so an ad started on the way out would not be mistaken
    // for one shown on return.
    world->world().SetApplicationPause(true);
    EXPECT_EQ(AdmobShows("ShowAppOpenAd"), before) << row.what << ": nothing on pause";
    world->world().SetApplicationPause(false);
    EXPECT_EQ(AdmobShows("ShowAppOpenAd") - before, row.shown ? 1 : 0) << row.what;
  }
  // The resume show brings its own placement; only the last row got far enough to set it.
  EXPECT_EQ(ads.positionShowAppOpen, "resume|||");
}

}  // namespace
}  // namespace KobuToolKit::testing
