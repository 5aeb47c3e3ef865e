// CustomAdmob's show paths as its manager heard them and the AdMob sandbox played them:
// interstitial, rewarded and app-open life cycles with their callbacks and paid events,
// banners with the collapsible request, and the consent form.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/toolkit/ads/adapters/admob/admob_fixture.h"

namespace KobuToolKit::testing {
namespace {

namespace ma = sdk::mobile_ads;

// Drives the AdMob adapter through whole ad life cycles and compares what two recorders kept: the
// handler steps in the recording manager and the sandbox's event log. A test normally sets a JSON
// profile first, since that decides how ads fill, show and pay, then starts the adapter, shows an
// ad and moves the test world's clock until an answer comes. Tests that look at one show note
// manager.steps.size() beforehand, because start-up loads are already in the same list. The
// recurring rule is that a callback runs at most once, whether its ad closes, fails, expires or is
// replaced.
class AdmobShowTest : public AdmobTest {
 protected:
  // Returns normally only once both an interstitial and a rewarded ad are held, so a profile
  // passed here must let those two formats fill within 5 seconds. App-open ads are not waited for.
  // A failed ASSERT ends this helper alone, and the calling test runs on.
  void StartWithReadyAds(const char* profile) {
    Profile(profile);
    Start();
    ASSERT_TRUE(tw.RunUntil(
        [&] { return admob->IsInterstitialAvailable() && admob->IsRewardVideoAvailable(); }, 5));
  }
};

// reward_at equals on_screen for the rewarded ad, which puts the reward in the same frame as the
// close; the reward-order test depends on that. AppOpen has no paid entry, so its revenue is the
// sandbox's default.
constexpr const char* kQuickAds = R"({
  "Interstitial": {"after": 0, "on_screen": 2,
                   "paid": {"micros": 1234567, "currency": "EUR", "precision": "Estimated"}},
  "Rewarded": {"after": 0, "on_screen": 1, "reward_at": 1},
  "AppOpen": {"after": 0, "on_screen": 1}})";

TEST_F(AdmobShowTest, AnInterstitialReportsPaidOpenClosedCallsBackOnceAndLoadsTheNext) {
  StartWithReadyAds(kQuickAds);
  const std::size_t from = manager.steps.size();
  int closed = 0;
  admob->ShowInterstitial([&] { ++closed; }, "level_complete");
  EXPECT_FALSE(admob->IsInterstitialAvailable());
  ASSERT_TRUE(tw.RunUntil([&] { return closed > 0; }, 5));
  // The extra second serves two checks: a repeated callback would raise closed to 2, and the next
  // load has time to reach HandleInterstitialLoaded, the last step in the list.
  tw.Advance(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(manager.Handlers(from, "Interstitial"),
            (std::vector<std::string>{"HandleInterstitialPaid", "HandleInterstitialOpen",
                                      "HandleInterstitialClosed", "HandleInterstitialCallLoad",
                                      "HandleInterstitialRequest", "HandleInterstitialLoaded"}));
  EXPECT_EQ(manager.Last("HandleInterstitialOpen")->data.AdDistance, 0) << "never shown before";
  EXPECT_NEAR(manager.Last("HandleInterstitialClosed")->data.AdDuration, 2000, 40);
  EXPECT_EQ(manager.Last("HandleInterstitialClosed")->data.AdSource, "AdMob Network");

  ASSERT_EQ(manager.paid.size(), 1u);
  const RecordingAdsManager::Paid& paid = manager.paid[0];
  EXPECT_EQ(paid.advertiser, SupportedAdvertisers::Admob);
  EXPECT_EQ(paid.type, SupportedAdTypes::Interstitial);
  // Value is the micros divided by a million, 1234567 / 1000000 = 1.234567, while MicroValue and
  // DefaultValue keep the undivided figure.
  EXPECT_DOUBLE_EQ(paid.data.Value, 1.234567);
  EXPECT_DOUBLE_EQ(paid.data.MicroValue, 1234567);
  EXPECT_DOUBLE_EQ(paid.data.DefaultValue, 1234567);
  EXPECT_EQ(paid.data.CurrencyCode, "EUR");
  EXPECT_EQ(paid.data.Precision, "Estimated");
  EXPECT_EQ(paid.data.AdUnit, kInter);
  EXPECT_EQ(paid.data.Mediation, "AdMob Network");
  EXPECT_DOUBLE_EQ(manager.Last("HandleInterstitialPaid")->data.AdPaidValue, 1.234567);

  // The second ad: the text callback hears the network, AdDistance runs from the last close,
  // and one impression is still one paid report (handlers were subscribed once per ad).
  tw.Advance(3);
  std::string network;
  admob->ShowInterstitial([&](std::string name) { network = std::move(name); });
  ASSERT_TRUE(tw.RunUntil([&] { return !network.empty(); }, 5));
  EXPECT_EQ(network, "Admob");
  // One second passed after the first close and three more before this show, which makes 4
  // seconds, or 4000 ms. Measured from the first ad's opening it would be about 6000.
  EXPECT_NEAR(manager.Last("HandleInterstitialOpen")->data.AdDistance, 4000, 60);
  EXPECT_EQ(manager.Count("HandleInterstitialPaid"), 2);
  EXPECT_EQ(manager.paid.size(), 2u);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdmobShowTest, AReloadWhileAnAdIsOnScreenLeavesThatAdAlone) {
  // With no retries allowed, regained focus reloads any format that is not available, and an
  // interstitial on screen is not.
  manager.maxRetryLoadAd = 0;
  StartWithReadyAds(R"({"Interstitial": {"after": 0, "on_screen": 3}, "Rewarded": {"after": 0}})");
  int closed = 0;
  admob->ShowInterstitial([&] { ++closed; });
  tw.Advance(1);
  tw.world().SetApplicationFocus(true);
  // The start-up load plus the one that focus caused. Without this check the test could pass with
  // no reload at all, and prove nothing about the shown ad.
  EXPECT_EQ(Sdk("interstitial_load").size(), 2u);
  ASSERT_TRUE(tw.RunUntil([&] { return closed > 0; }, 5));
  const auto names = SdkNames();
  const auto closedAt = std::find(names.begin(), names.end(), "interstitial_closed");
  ASSERT_NE(closedAt, names.end()) << "the shown ad ran its whole time";
  // The search stops at the close, and std::find returns its end iterator when nothing matches, so
  // equality means no destroy came before the close. A destroy after it is allowed.
  EXPECT_EQ(std::find(names.begin(), closedAt, "interstitial_destroy"), closedAt)
      << "nothing destroyed the ad while it was up";
  EXPECT_EQ(manager.Count("HandleInterstitialClosed"), 1);
}

TEST_F(AdmobShowTest, AnInterstitialThatFailsToShowCallsBackAndReloadsAfterATenthOfASecond) {
  // An array gives successive ads their own entries: the first fails to show with the message
  // busy, the second is a normal ad for the reload.
  StartWithReadyAds(R"({"Interstitial": [{"after": 0, "show": "fail", "show_error": "busy"},
                                         {"after": 0}]})");
  int closed = 0;
  admob->ShowInterstitial([&] { ++closed; });
  tw.Frames(1);
  EXPECT_EQ(closed, 1);
  ASSERT_NE(manager.Last("HandleInterstitialShowFailed"), nullptr);
  EXPECT_EQ(manager.Last("HandleInterstitialShowFailed")->data.AdErrorMessage, "busy");
  const double failedAt = engine::Time::time();
  ASSERT_TRUE(tw.RunUntil([&] { return Sdk("interstitial_load").size() == 2; }, 2));
  // The margin 2.5 / 60 is about 0.042 s, so the reload passes between roughly 0.058 and 0.142 s
  // after the failure. An immediate reload, as app-open ads do, would fail here.
  EXPECT_NEAR(Sdk("interstitial_load").back().t - failedAt, 0.1, 2.5 / 60);
  tw.Advance(1);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdmobShowTest, ARewardEarnedInTheFrameOfTheCloseComesAfterTheCloseAndTheNextLoad) {
  StartWithReadyAds(kQuickAds);
  const std::size_t from = manager.steps.size();
  std::vector<std::string> stepsAtCompletion;
  int completions = 0;
  admob->ShowRewardVideo(
      [&](bool rewarded) {
        EXPECT_TRUE(rewarded);
        ++completions;
        // Copied inside the callback, because the order at that very moment is what counts; read
        // afterwards, the list would already hold HandleRewardedRecieve.
        stepsAtCompletion = manager.Handlers(from, "Rewarded");
      },
      "win_claim_x5_reward");
  ASSERT_TRUE(tw.RunUntil([&] { return completions > 0; }, 5));
  EXPECT_EQ(
      stepsAtCompletion,
      (std::vector<std::string>{"HandleRewardedPaid", "HandleRewardedOpen", "HandleRewardedClosed",
                                "HandleRewardedCallLoad", "HandleRewardedRequest"}));
  const auto steps = manager.Handlers(from, "Rewarded");
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(steps[5], "HandleRewardedRecieve") << "reported right after the completion";
  tw.Advance(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager.paid.back().type, SupportedAdTypes::Rewarded);
}

TEST_F(AdmobShowTest, ARewardedAdClosedWithoutTheRewardCallsNothingAndTheNextShowReplacesIt) {
  // A null reward_at makes the first ad close with no reward earned; the second earns it at 0.5 s,
  // halfway through its time on screen.
  StartWithReadyAds(R"({"Rewarded": [{"after": 0, "on_screen": 1, "reward_at": null},
                                     {"after": 0, "on_screen": 1, "reward_at": 0.5}]})");
  int first = 0, second = 0;
  admob->ShowRewardVideo([&](bool) { ++first; });
  ASSERT_TRUE(tw.RunUntil([&] { return manager.Count("HandleRewardedClosed") == 1; }, 5));
  EXPECT_EQ(manager.Count("HandleRewardedRecieve"), 0);
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsRewardVideoAvailable(); }, 2))
      << "the next load started at the close";
  admob->ShowRewardVideo([&](bool) { ++second; });
  ASSERT_TRUE(tw.RunUntil([&] { return second > 0; }, 5));
  // The first callback is dropped rather than called with false. Code that shows a rewarded ad
  // therefore cannot rely on hearing about a skipped one.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(manager.Count("HandleRewardedRecieve"), 1);
}

TEST_F(AdmobShowTest, AClosedCallbackForAnAdThatCannotStartIsAnsweredAtOnce) {
  Profile(kQuickAds);
  // Expiry is judged by the calendar, not by game time, so the test needs the fixed clock itself
  // to move it. The cast holds only while the test world's calendar is a FixedCalendarClock.
  auto* calendar = static_cast<engine::FixedCalendarClock*>(&tw.world().calendar());
  int closed = 0;
  std::string network;
  admob->ShowAppOpenAd([&] { ++closed; });
  admob->ShowInterstitial([&] { ++closed; }, "level_complete");
  admob->ShowInterstitial([&](std::string name) { network = std::move(name); });
  EXPECT_EQ(closed, 2) << "no ad held: the caller goes on";
  EXPECT_EQ(network, "Admob");
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsAppOpenAvailable(); }, 5));
  EXPECT_EQ(closed, 2) << "nothing was kept for a later ad";

  const std::size_t from = manager.steps.size();
  admob->ShowAppOpenAd();
  ASSERT_TRUE(tw.RunUntil([&] { return manager.Count("HandleAppOpenClosed") == 1; }, 5));
  EXPECT_EQ(
      manager.Handlers(from, "AppOpen"),
      (std::vector<std::string>{"HandleAppOpenOpen", "HandleAppOpenPaid", "HandleAppOpenClosed",
                                "HandleAppOpenCallLoad", "HandleAppOpenRequest"}));
  EXPECT_EQ(manager.paid.back().type, SupportedAdTypes::AppOpen);
  EXPECT_DOUBLE_EQ(manager.paid.back().data.Value, 0.001) << "the sandbox's 1000 micros";

  // An ad that expired (as it can during the overlay's wait) cannot start either.
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsAppOpenAvailable(); }, 5));
  // Four hours on, the ad still held is too old to show. The callback must come at once, and the
  // single app_open_show at the end, from the first show, proves the expired ad never reached the
  // SDK.
  calendar->SetNow(calendar->Now() + 4 * 3600);
  admob->ShowAppOpenAd([&] { ++closed; });
  EXPECT_EQ(closed, 3);
  tw.Advance(3);
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(Sdk("app_open_show").size(), 1u);
}

TEST_F(AdmobShowTest, ANewerShowAnswersTheCallbackItReplacesSoEachRunsOnce) {
  // With no retries allowed, regained focus loads a new interstitial while one is on screen.
  manager.maxRetryLoadAd = 0;
  StartWithReadyAds(R"({"Interstitial": {"after": 0, "on_screen": 3}, "Rewarded": {"after": 0}})");
  int first = 0, second = 0;
  admob->ShowInterstitial([&] { ++first; });
  tw.Advance(1);
  tw.world().SetApplicationFocus(true);
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsInterstitialAvailable(); }, 2));
  admob->ShowInterstitial([&] { ++second; });
  EXPECT_EQ(first, 1) << "replaced: answered at once";
  // Eight seconds let both ads reach their close. The first ad's own close then finds its callback
  // already answered and must not run it a second time.
  tw.Advance(8);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdmobShowTest, AnAppOpenDisplayFailureReloadsAtOnceAndCallsBack) {
  Profile(R"({"AppOpen": [{"after": 0, "show": "fail"}, {"after": 0}]})");
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsAppOpenAvailable(); }, 5));
  int closed = 0;
  admob->ShowAppOpenAd([&] { ++closed; });
  tw.Frames(1);
  EXPECT_EQ(closed, 1);
  // Takes the last three steps. The reload goes out before the failure is reported, so code
  // handling HandleAppOpenShowFailed runs after the new request, without the tenth of a second an
  // interstitial waits.
  EXPECT_EQ(manager.Handlers(manager.steps.size() - 3),
            (std::vector<std::string>{"HandleAppOpenCallLoad", "HandleAppOpenRequest",
                                      "HandleAppOpenShowFailed"}));
  EXPECT_EQ(manager.Last("HandleAppOpenShowFailed")->data.AdErrorMessage, "The ad failed to show.");
}

TEST_F(AdmobShowTest, ABannerLoadsOnShowAnswersOnceAndShowsTheSameViewAgain) {
  manager.adsBannerType = BannerType::Adaptive;
  manager.adsBannerPosition = BannerPosition::Bottom;
  Profile(R"({"Banner": {"after": 0.5}})");
  Start();
  // Before a view exists the height reads 100; once one is made it is the measured 81, so layout
  // that reads it early gets a different number.
  EXPECT_FLOAT_EQ(admob->BannerHeight(), 100);
  std::vector<bool> answers;
  admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
  EXPECT_TRUE(admob->BannerAlreadyUsed());
  const auto create = Sdk("banner_create");
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(Text(create[0], "size"), "AnchoredAdaptive");
  EXPECT_EQ(Text(create[0], "position"), "Bottom");
  EXPECT_FLOAT_EQ(admob->BannerHeight(), 81) << "measured when the view was made";
  EXPECT_EQ(manager.Handlers(manager.steps.size() - 2),
            (std::vector<std::string>{"HandleBannerCallLoad", "HandleBannerRequest"}));
  EXPECT_EQ(manager.Last("HandleBannerCallLoad")->data.AdAction, "load");
  EXPECT_EQ(manager.Last("HandleBannerRequest")->data.AdAction, "create");
  ASSERT_TRUE(tw.RunUntil([&] { return !answers.empty(); }, 2));
  tw.Frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(manager.Last("HandleBannerLoaded")->data.AdNote, "Normal banner");
  EXPECT_EQ(manager.paid.back().type, SupportedAdTypes::Banner);
  EXPECT_EQ(manager.collapsibleShows, 0);

  admob->HideBanner();
  admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "a loaded view answers at once";
  EXPECT_EQ(Sdk("banner_create").size(), 1u);
  admob->ResetBannerUsage();
  EXPECT_FALSE(admob->BannerAlreadyUsed());
}

TEST_F(AdmobShowTest, ABannerHiddenOrDestroyedBeforeItLoadedAnswersFalseAndIsBuiltAnew) {
  Profile(R"({"Banner": {"after": 1}})");
  Start();
  struct Row {
    const char* what;
    void (CustomAdmob::*end)();
  };
  const Row rows[] = {{"hide", &CustomAdmob::HideBanner}, {"destroy", &CustomAdmob::DestroyBanner}};
  for (const Row& row : rows) {
    const std::size_t created = Sdk("banner_create").size();
    std::vector<bool> answers;
    admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
    tw.Advance(0.5);
    (admob->*row.end)();
    EXPECT_EQ(answers, std::vector<bool>{false}) << row.what;
    tw.Advance(1);
    EXPECT_EQ(answers, std::vector<bool>{false}) << row.what << ": the late load answers nothing";
    admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
    // One view for the abandoned show and one for this, even after a hide: only a loaded view is
    // reused.
    EXPECT_EQ(Sdk("banner_create").size(), created + 2) << row.what;
    ASSERT_TRUE(tw.RunUntil([&] { return answers.size() == 2; }, 3)) << row.what;
    EXPECT_TRUE(answers[1]) << row.what;
    admob->DestroyBanner();
  }
}

TEST_F(AdmobShowTest, AFailedBannerAnswersFalseAndIsNotRetried) {
  Profile(R"({"Banner": {"fill": false, "after": 0, "error": "No fill."}})");
  Start();
  std::vector<bool> answers;
  admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
  tw.Advance(60);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Sdk("banner_load").size(), 1u);
  EXPECT_EQ(manager.Last("HandleBannerLoadFailed")->data.AdErrorMessage, "No fill.");
  admob->ShowBanner([&](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(Sdk("banner_load").size(), 2u) << "the next show loads a new view";
}

TEST_F(AdmobShowTest, AForcedReloadAsksForACollapsibleBannerOnceWithAFreshRequestId) {
  manager.adsBannerPosition = BannerPosition::Bottom;
  Profile(R"({"Banner": {"after": 0}})");
  Start();
  admob->ForceReloadBanner();
  admob->ShowBanner({});
  const sdk::EventLogEntry first = Sdk("banner_load").back();
  // A normal banner request carries 4 parameters; the collapsible flag and its request id make 6,
  // with the flag at index 4.
  ASSERT_EQ(first.params.size(), 6u);
  EXPECT_EQ(first.params[4].name, "collapsible");
  EXPECT_EQ(Text(first, "collapsible"), "bottom");
  const std::string id = Text(first, "collapsible_request_id");
  // The pattern is a random version 4 UUID: the third group starts with 4 and the fourth with 8,
  // 9, a or b, all in lower case.
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                      "[0-9a-f]{12}")))
      << id;
  ASSERT_TRUE(tw.RunUntil([&] { return manager.collapsibleShows == 1; }, 2))
      << "a collapsible banner on screen starts the manager's collapsible clock";
  EXPECT_EQ(manager.Last("HandleBannerLoaded")->data.AdNote, "Collapsible banner");

  // The wish is used up by the request; a plain reload asks for a normal banner.
  admob->DestroyBanner();
  admob->ShowBanner({});
  EXPECT_EQ(Sdk("banner_load").back().params.size(), 4u);

  // A new wish gets a new id; one the manager refuses adds nothing.
  admob->ForceReloadBanner();
  admob->ShowBanner({});
  EXPECT_NE(Text(Sdk("banner_load").back(), "collapsible_request_id"), id);
  manager.canShowCollapsible = false;
  admob->ForceReloadBanner();
  admob->ShowBanner({});
  // The load before this one had 6 parameters, so 4 also proves that a new request was sent after
  // the refusal.
  EXPECT_EQ(Sdk("banner_load").back().params.size(), 4u);
}

TEST_F(AdmobShowTest, AnyOtherRequestUsesUpAPendingCollapsibleWish) {
  Profile(R"({"Interstitial": {"fill": false, "after": 0}})");
  manager.maxRetryLoadAd = 0;
  // The wish is made before any request exists, so whichever format asks first uses it. A banner
  // shown later then gets a normal request, with 4 parameters instead of 6.
  admob->ForceReloadBanner();
  Start();  // the interstitial's request goes out first
  admob->ShowBanner({});
  EXPECT_EQ(Sdk("banner_load").back().params.size(), 4u);
}

// --- consent -------------------------------------------------------------------------------

TEST_F(AdmobShowTest, TheConsentFormPausesTheGameAndEndsOnceWithTheAnswer) {
  Profile(R"({"consent": "required", "answer": "deny"})");
  manager.enableTestAllDevices = false;
  int closed = 0;
  admob->ShowBuiltInConsentWindow([&] { ++closed; });
  // The probe comes before any consent request; the no-internet row of the next test shows that a
  // failed one stops the flow there.
  EXPECT_EQ(manager.probes, 1);
  ASSERT_TRUE(tw.RunUntil([&] { return sdk.IsConsentFormShowing(); }, 2));
  // The game stands still while the form is up. Nothing between here and the answer may wait on
  // scaled game time, or the form would never end.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  const sdk::EventLogEntry update = Sdk("consent_update").back();
  EXPECT_EQ(Text(update, "debug_geography"), "EEA");
  EXPECT_EQ(Text(update, "under_age"), "false");
  ASSERT_TRUE(tw.RunUntil([&] { return closed > 0; }, 3));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(sdk.consentAnswer(), sdk::ConsentAnswer::Deny);
  tw.Advance(3);
  EXPECT_EQ(closed, 1) << "the fresh form loaded afterwards finds no pending callback";
  EXPECT_EQ(Sdk("consent_form_show").size(), 1u);

  // Consent given: the next call shows the form loaded since, and ends once again.
  admob->ShowBuiltInConsentWindow([&] { ++closed; });
  ASSERT_TRUE(tw.RunUntil([&] { return closed == 2; }, 5));
  EXPECT_EQ(Sdk("consent_form_show").size(), 2u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(AdmobShowTest, TheConsentFlowEndsOnceAndResumesTheGameWhateverGoesWrong) {
  struct Row {
    const char* what;
    const char* profile;
    bool probeReachable;
    bool sdkOnline;
    // How many consent_update requests the row should cause. It tells the rows apart: all three
    // end the same way for the caller, but only a failed probe stops before the request.
    std::size_t updates;
  };
  const Row rows[] = {
      {"no internet", R"({"consent": "required"})", false, true, 0},
      {"not required", R"({"consent": "not_required"})", true, true, 1},
      {"update fails", R"({"consent": "required"})", true, false, 1},
  };
  for (const Row& row : rows) {
    Profile(row.profile);
    sdk.ResetConsent();
    manager.probeReachable = row.probeReachable;
    engine::Network::SetOverride(row.sdkOnline ? engine::NetworkReachability::ReachableViaLocalArea
                                               : engine::NetworkReachability::NotReachable);
    const std::size_t updates = Sdk("consent_update").size();
    int closed = 0;
    admob->ShowBuiltInConsentWindow([&] { ++closed; });
    tw.Advance(3);
    EXPECT_EQ(closed, 1) << row.what;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << row.what;
    EXPECT_EQ(Sdk("consent_update").size() - updates, row.updates) << row.what;
    EXPECT_FALSE(sdk.IsConsentFormShowing()) << row.what;
  }
}

}  // namespace
}  // namespace KobuToolKit::testing
