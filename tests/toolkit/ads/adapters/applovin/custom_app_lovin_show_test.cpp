// CustomAppLovin's show paths, banner, MREC and paid events, as the MAX sandbox played them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/toolkit/ads/adapters/applovin/applovin_fixture.h"

namespace KobuToolKit::testing {
namespace {

// Follows one interstitial from show to dismissal and into the next show. The manager fake records
// its steps and the sandbox SDK records its calls, so the test can compare the adapter's two sides
// along the same simulated clock.
TEST_F(AppLovinTest, AnInterstitialAnswersItsCallbackOnceWhenDismissedAndLoadsTheNext) {
  Start();
  tw.Advance(0.6);
  ASSERT_TRUE(adapter->IsInterstitialAvailable());
  // The size is taken inside the callback, so steps[stepsAtClose - 1] is the last step the manager
  // had recorded when the game was told. This fixes the order of the two notifications, which the
  // count of closes alone would not show.
  int closed = 0;
  std::size_t stepsAtClose = 0;
  adapter->ShowInterstitial(
      [&] {
        ++closed;
        stepsAtClose = manager.steps.size();
      },
      "level_complete");
  EXPECT_EQ(Text(Sdk("show_interstitial").back(), "placement"), "level_complete");
  tw.Advance(0.2);
  EXPECT_EQ(manager.Last("HandleInterstitialOpen")->data.AdDistance, 0) << "no ad closed before";
  tw.Advance(2.5);
  EXPECT_EQ(closed, 1);
  const auto* closedStep = manager.Last("HandleInterstitialClosed");
  // A fatal check, because the record is dereferenced on the next line.
  ASSERT_NE(closedStep, nullptr);
  EXPECT_NEAR(static_cast<double>(closedStep->data.AdDuration), 2000, 110);
  EXPECT_EQ(manager.steps[stepsAtClose - 1].handler, "HandleInterstitialClosed")
      << "the game hears of the close after the manager";
  // Two loads are the one made at start and the one that follows the dismissal, so the adapter
  // keeps an ad ready without being asked by the game.
  EXPECT_EQ(Sdk("load_interstitial").size(), 2u) << "the next one is asked for at once";

  tw.Advance(5);
  std::string advertiser;
  adapter->ShowInterstitial([&](std::string name) { advertiser = std::move(name); });
  tw.Advance(0.2);
  // Distance is in milliseconds and runs from the last close to this open. The first ad closes
  // about 2 s into the 2.7 s advanced after its show, which leaves 0.7 s, and the 5 s wait brings
  // it to 5.7 s. The short delay before an ad opens occurs in both shows and cancels out.
  EXPECT_NEAR(static_cast<double>(manager.Last("HandleInterstitialOpen")->data.AdDistance), 5700,
              110)
      << "from the previous dismissal";
  tw.Advance(3);
  // This overload passes the advertiser's name to its callback. The first show's callback must not
  // run again for the second ad, hence closed stays at 1.
  EXPECT_EQ(advertiser, "AppLovin");
  EXPECT_EQ(closed, 1);
}

// A display failure must release the caller just as a dismissal does, otherwise a game waiting for
// the callback would hang.
TEST_F(AppLovinTest, AnInterstitialThatFailsToDisplayStillAnswersAndReloads) {
  // The list is consumed one entry per load: the first ad loads but cannot be displayed, the
  // second behaves normally, and the third does not fill. The profile is set before Start because
  // the first load already takes an entry.
  Profile(R"({"Interstitial": [{"show": "fail", "show_error": "Creative broken"}, {},
                                 {"fill": false}]})");
  Start();
  tw.Advance(0.6);
  int closed = 0;
  adapter->ShowInterstitial([&] { ++closed; });
  tw.Advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(manager.Last("HandleInterstitialShowFailed")->data.AdErrorMessage, "Creative broken");
  EXPECT_EQ(Sdk("load_interstitial").size(), 2u);
  tw.Advance(5);
  EXPECT_EQ(closed, 1) << "answered once";
  EXPECT_TRUE(adapter->IsInterstitialAvailable());

  // The reload shows as usual; the one after it never fills.
  adapter->ShowInterstitial([&] { ++closed; });
  tw.Advance(3);
  EXPECT_EQ(closed, 2);
  // Three seconds cover both the dismissal of the second ad and the failed load that follows it,
  // so from here there is no ad to show.
  ASSERT_FALSE(adapter->IsInterstitialAvailable());
  std::string network;
  // Adding 100 makes this callback's run distinguishable from the earlier ones: 2 + 100 = 102,
  // reached before the clock moves.
  adapter->ShowInterstitial([&] { closed += 100; });
  adapter->ShowInterstitial([&](std::string name) { network = std::move(name); });
  EXPECT_EQ(closed, 102) << "without an ad nothing is shown and the caller goes on at once";
  EXPECT_EQ(network, "AppLovin");
  tw.Advance(50);
  EXPECT_EQ(closed, 102);
  // The two SDK shows are the failed one and the displayed one. The two requests made without an
  // ad did not reach the SDK.
  EXPECT_EQ(Sdk("show_interstitial").size(), 2u);
}

// Each row plays one load, and the rows have to stay in the order of the profile's entries. Adding
// a case means adding an entry at the same place, plus keeping one for the reload after the last
// show.
TEST_F(AppLovinTest, ARewardedAdCompletesOnDismissalWithWhetherTheRewardCame) {
  // One outcome per load: the first load, then the reload after each case's show.
  Profile(R"({"Rewarded": [{}, {"reward_at": null}, {"reward_at": 1.5}, {"show": "fail"}, {}]})");
  struct Case {
    const char* what;
    bool closeEarly;
    std::optional<bool> completed;  // none: never called
    int receives;
  };
  const std::vector<Case> table = {
      {"watched to the end", false, true, 1},
      {"no reward offered", false, false, 0},
      {"closed before the reward", true, false, 0},
      {"failed to display", false, std::nullopt, 0},
  };
  Start();
  for (const Case& c : table) {
    // The ad for this row is the reload triggered by the previous one, so the loop waits for it
    // instead of assuming a fixed delay.
    ASSERT_TRUE(tw.RunUntil([&] { return adapter->IsRewardVideoAvailable(); })) << c.what;
    // The manager's steps accumulate over the whole test, so each row compares against the count
    // taken before its show.
    const int receives = manager.Count("HandleRewardedRecieve");
    // Starts empty in each pass to tell a callback that was not called from one called with false.
    // The display failure row depends on that: unlike an interstitial, a rewarded ad that fails to
    // display leaves its callback unanswered.
    std::optional<bool> completed;
    adapter->ShowRewardVideo([&](bool done) { completed = done; }, "skip_level");
    tw.Advance(0.5);
    // Closing at 0.5 s comes before this load's reward_at of 1.5, so the ad is dismissed with no
    // reward earned.
    if (c.closeEarly) sdk.CloseAd();
    tw.Advance(3);
    EXPECT_EQ(completed, c.completed) << c.what;
    EXPECT_EQ(manager.Count("HandleRewardedRecieve") - receives, c.receives) << c.what;
  }
  EXPECT_EQ(Text(Sdk("show_rewarded").back(), "placement"), "skip_level");
  EXPECT_EQ(manager.Count("HandleRewardShowFailed"), 1);
}

// Uses a different amount for each callback (1, 10, 100), so the running total of 1, 11 and 111
// shows which ones ran and that none ran twice.
TEST_F(AppLovinTest, AnAppOpenCallbackIsAnsweredOnceWhetherTheAdShowsFailsOrIsMissing) {
  Profile(R"({"AppOpen": [{"fill": false}, {}, {"show": "fail"}]})");
  Start();
  tw.Advance(1);
  ASSERT_FALSE(adapter->IsAppOpenAvailable());
  int closed = 0;
  adapter->ShowAppOpenAd([&] { ++closed; });
  EXPECT_EQ(closed, 1) << "no ad: at once, nothing kept for a later one";
  EXPECT_TRUE(Sdk("show_app_open").empty());
  // Long enough for the retry delay after the first failed load and for the second load to fill.
  tw.Advance(41);  // the retry fills
  ASSERT_TRUE(adapter->IsAppOpenAvailable());
  // Marks the current end of the step list so that the steps of the failed load and its retry stay
  // out of the comparison below.
  const std::size_t mark = manager.steps.size();
  adapter->ShowAppOpenAd([&] { closed += 10; });
  tw.Advance(2.5);
  EXPECT_EQ(closed, 11);
  EXPECT_EQ(Text(Sdk("show_app_open").back(), "placement"), "");
  // The reload's CallLoad and Request come after Closed, so the dismissal is reported in full
  // before the next load begins. The fill has not arrived by this point, which is why no loaded
  // step ends the list.
  EXPECT_EQ(
      manager.Handlers(mark, "AppOpen"),
      (std::vector<std::string>{"HandleAppOpenOpen", "HandleAppOpenPaid", "HandleAppOpenClosed",
                                "HandleAppOpenCallLoad", "HandleAppOpenRequest"}));

  ASSERT_TRUE(tw.RunUntil([&] { return adapter->IsAppOpenAvailable(); }))
      << "reloaded after the dismissal";
  adapter->ShowAppOpenAd([&] { closed += 100; });
  tw.Advance(0.2);
  EXPECT_EQ(closed, 111) << "a display failure answers too";
  tw.Advance(3);
  EXPECT_EQ(closed, 111);
}

// Raises the SDK's events by hand to control their order within a frame. The adapter holds its
// answer after the hidden event until the frame ends, and a reward arriving in that gap turns the
// answer into true.
TEST_F(AppLovinTest, ARewardRaisedJustAfterTheDismissalInTheSameFrameStillRewardsOnce) {
  // With 30 s on screen and no reward of its own, the simulated ad does not interfere during the
  // half second before the events are raised by hand.
  Profile(R"({"Rewarded": {"on_screen": 30, "reward_at": null}})");
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return adapter->IsRewardVideoAvailable(); }));
  std::vector<bool> completed;
  adapter->ShowRewardVideo([&](bool done) { completed.push_back(done); });
  tw.Advance(0.5);
  // Some mediated networks report the reward after the ad is hidden.
  const std::string unit = kRewarded;
  sdk.rewarded.hidden.Raise(unit, sdk::max::AdInfo{});
  EXPECT_TRUE(completed.empty()) << "the answer waits for the end of the frame";
  sdk.rewarded.rewardReceived.Raise(unit, sdk::max::Reward{"reward", 1}, sdk::max::AdInfo{});
  // No time has passed since the reward was raised, so it settles the answer itself instead of
  // waiting for the frame to end. The following second then proves that the end of the frame does
  // not answer again.
  EXPECT_EQ(completed, std::vector<bool>{true});
  tw.Advance(1);
  EXPECT_EQ(completed, std::vector<bool>{true}) << "once";

  // Without a reward by the end of the frame the answer is false, once.
  ASSERT_TRUE(tw.RunUntil([&] { return adapter->IsRewardVideoAvailable(); }, 35));
  adapter->ShowRewardVideo([&](bool done) { completed.push_back(done); });
  tw.Advance(0.5);
  sdk.rewarded.hidden.Raise(unit, sdk::max::AdInfo{});
  // One frame is enough to close the waiting period. The answer given then is final, as the late
  // reward below changes nothing.
  tw.Frames(1);
  EXPECT_EQ(completed, (std::vector<bool>{true, false}));
  sdk.rewarded.rewardReceived.Raise(unit, sdk::max::Reward{"reward", 1}, sdk::max::AdInfo{});
  tw.Advance(1);
  EXPECT_EQ(completed, (std::vector<bool>{true, false})) << "a reward a frame late is too late";
}

// Runs every row through the same adapter, destroying the banner in between, and compares the SDK
// calls as an exact sequence.
TEST_F(AppLovinTest, TheBannerIsCreatedOnceWithTheSettingsOfItsKind) {
  struct Case {
    BannerType type;
    BannerPosition position;
    bool tablet;
    std::string sdkPosition;
    std::vector<std::pair<std::string, std::string>> extras;
    // A width is expected for the plain Banner type only: 320 on a phone and 480 on a tablet. An
    // empty value also means that neither the extra parameter nor the width may be sent.
    std::optional<float> width;
  };
  const std::vector<Case> table = {
      {BannerType::Banner,
       BannerPosition::Bottom,
       false,
       "bottom_center",
       {{"adaptive_banner", "false"}},
       320.f},
      {BannerType::Banner,
       BannerPosition::Top,
       true,
       "top_center",
       {{"adaptive_banner", "false"}},
       480.f},
      {BannerType::Adaptive, BannerPosition::Bottom, false, "bottom_center", {}, std::nullopt},
      {BannerType::SmartBanner, BannerPosition::Top, true, "top_center", {}, std::nullopt},
  };
  Start();
  for (const Case& c : table) {
    manager.adsBannerType = c.type;
    manager.adsBannerPosition = c.position;
    sdk.SetTablet(c.tablet);
    // Without this the next row would reuse the existing banner and its settings. The mark is
    // taken afterwards so the destroy call is not part of the compared sequence.
    adapter->DestroyBanner();
    const std::size_t mark = SdkCount();
    const int loads = manager.Count("HandleBannerCallLoad");
    int answers = 0;
    bool shown = false;
    adapter->ShowBanner([&](bool ok) {
      ++answers;
      shown = ok;
    });
    // Asked again before the first load has finished. The banner must not be created twice, and
    // since one callback is held at a time, the two shows give a single answer.
    adapter->ShowBanner([&](bool ok) {
      ++answers;
      shown = ok;
    });
    tw.Advance(1);
    std::vector<std::string> calls;
    for (const std::string& name : SdkNames(mark)) {
      // A search limited to position 0 is a prefix test; it drops the SDK's own "on_" events and
      // leaves the calls made by the adapter.
      if (name.rfind("on_", 0) != 0) calls.push_back(name);
    }
    std::vector<std::string> expected = {"create_banner"};
    if (c.width) {
      expected.push_back("set_banner_extra_parameter");
      expected.push_back("set_banner_width");
    }
    expected.insert(expected.end(), {"set_banner_placement", "set_banner_background_color",
                                     "show_banner", "show_banner"});
    EXPECT_EQ(calls, expected) << MemberName(c.type);
    EXPECT_EQ(Text(Sdk("create_banner").back(), "position"), c.sdkPosition);
    const auto* view = sdk.bannerView(kBanner);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->extraParameters, c.extras) << MemberName(c.type);
    EXPECT_EQ(view->width, c.width) << MemberName(c.type);
    EXPECT_EQ(view->placement, "MY_BANNER_PLACEMENT");
    EXPECT_EQ(view->backgroundColor, engine::Color::Black());
    EXPECT_EQ(manager.Count("HandleBannerCallLoad") - loads, 2) << "each show reports a load";
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(shown);
    const auto* loaded = manager.Last("HandleBannerLoaded");
    EXPECT_EQ(loaded->data.AdPlacement, MemberName(c.position));
    EXPECT_EQ(loaded->data.AdSource, "APPLOVIN");
    EXPECT_TRUE(adapter->BannerAlreadyUsed());
  }
  // Four rows give four requests, although the eight shows report eight load calls.
  EXPECT_EQ(manager.Count("HandleBannerRequest"), static_cast<int>(table.size()))
      << "one creation per destroyed banner";
  EXPECT_FLOAT_EQ(adapter->BannerHeight(), 0);
}

// A hidden banner keeps its loaded state, so showing it answers within the call. Destroying it
// discards that state, and the next answer depends on a new load.
TEST_F(AppLovinTest, ALoadedBannerShownAgainAnswersAtOnceAndADestroyedOneWaitsForItsLoad) {
  Start();
  std::vector<bool> answers;
  adapter->ShowBanner([&](bool ok) { answers.push_back(ok); });
  tw.Advance(1);
  ASSERT_EQ(answers, std::vector<bool>{true});
  adapter->HideBanner();
  adapter->ShowBanner([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, true}))
      << "on screen again without a new load, so the manager knows it";
  EXPECT_TRUE(sdk.bannerView(kBanner)->visible);

  adapter->DestroyBanner();
  adapter->ShowBanner([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers.size(), 2u) << "a new banner answers when it has loaded";
  tw.Advance(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

// The offline show creates nothing, so it does not use up the profile's failing entry; that entry
// meets the first show made online.
TEST_F(AppLovinTest, ABannerThatFailsAnswersFalseAndAnOfflineShowLeavesTheAnswerOpen) {
  Profile(R"({"Banner": [{"fill": false, "error": "No banner"}, {}]})");
  Start();
  SetOnline(false);
  int answers = 0;
  adapter->ShowBanner([&](bool) { answers += 100; });
  tw.Advance(1);
  EXPECT_TRUE(Sdk("create_banner").empty());
  EXPECT_EQ(answers, 0);

  SetOnline(true);
  std::optional<bool> shown;
  adapter->ShowBanner([&](bool ok) { shown = ok; });
  tw.Advance(1);
  // An empty optional does not equal false, so this also proves that the callback ran.
  EXPECT_EQ(shown, false);
  EXPECT_EQ(manager.Last("HandleBannerLoadFailed")->data.AdErrorMessage, "No banner");
  EXPECT_EQ(answers, 0) << "the offline show's callback was replaced";
  adapter->HideBanner();
  EXPECT_FALSE(sdk.bannerView(kBanner)->visible);
}

// The game's switch is checked on both paths, at start and on an explicit load, and a refused load
// reports no step to the manager.
TEST_F(AppLovinTest, TheMrecIsOnlyCreatedWhileTheGameAllowsItAndFailuresRetryByTheRule) {
  manager.enableMrecAds = false;
  manager.adsMrecPosition = MrecPosition::TopRight;
  Start();
  EXPECT_TRUE(Sdk("create_mrec").empty());
  adapter->LoadMRec();
  EXPECT_TRUE(Sdk("create_mrec").empty());
  EXPECT_EQ(manager.Count("HandleMrecLoad"), 0);

  manager.enableMrecAds = true;
  Profile(R"({"Mrec": [{"fill": false}, {"click_at": 0.5}]})");
  adapter->LoadMRec();
  // A load first removes any earlier view and then creates a new one, even when none has been
  // created yet.
  EXPECT_EQ(SdkNames(SdkCount() - 2), (std::vector<std::string>{"destroy_mrec", "create_mrec"}));
  EXPECT_EQ(Text(Sdk("create_mrec").back(), "position"), "centered");
  EXPECT_EQ(manager.Handlers(0, "Mrec"),
            (std::vector<std::string>{"HandleMrecLoad", "HandleMrecCreate"}));
  // The manager's record names the configured position, while the SDK is given "centered" whatever
  // that setting is here.
  EXPECT_EQ(manager.Last("HandleMrecCreate")->data.AdPlacement, "TopRight");
  tw.Advance(1);
  EXPECT_FALSE(adapter->IsMrecAvailable());
  EXPECT_EQ(Sdk("create_mrec").size(), 1u) << "no re-creation at once after a failure";
  EXPECT_FLOAT_EQ(adapter->RetryDelay(SupportedAdTypes::MREC), 40);
  // The failure came within the second already advanced, so 40 more seconds reach the retry and
  // leave time for its fill. The success then sets the retry counter back to 0.
  tw.Advance(40);
  EXPECT_EQ(Sdk("create_mrec").size(), 2u);
  EXPECT_TRUE(adapter->IsMrecAvailable());
  EXPECT_EQ(adapter->RetryCounter(SupportedAdTypes::MREC), 0);

  manager.debug = true;
  adapter->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
  adapter->ShowMRec();
  EXPECT_TRUE(engine::Log::Contains("Show MRec"));
  tw.Advance(2);
  // Five steps are taken and four names remain, because the filter leaves out the one step that is
  // no Mrec handler. A single click is reported as clicked, opened and closed, in that order.
  EXPECT_EQ(manager.Handlers(manager.steps.size() - 5, "Mrec"),
            (std::vector<std::string>{"HandleMrecPaid", "HandleMrecClicked", "HandleMrecOpened",
                                      "HandleMrecClosed"}));
  EXPECT_EQ(manager.Last("HandleMrecOpened")->data.AdPlacement, "TopRight");
  adapter->DestroyMrec();
  EXPECT_FALSE(adapter->IsMrecAvailable());
  EXPECT_EQ(sdk.mrecView(kMrec), nullptr);
}

// The format's handler comes first and the shared paid event second, both with the same value.
TEST_F(AppLovinTest, PaidImpressionsReachTheFormatHandlerThenThePaidEventInDollars) {
  Profile(R"({"Interstitial": {"paid": {"usd": 0.0042, "precision": "publisher_defined"},
                                "source": "Vungle"},
              "Banner": {}})");
  Start();
  tw.Advance(0.6);
  adapter->ShowInterstitial([] {}, "home_play");
  tw.Advance(0.2);
  const std::vector<std::string> handlers = manager.Handlers(manager.steps.size() - 3);
  EXPECT_EQ(handlers, (std::vector<std::string>{"HandleInterstitialOpen", "HandleInterstitialPaid",
                                                "HandlePaidEvent"}));
  EXPECT_DOUBLE_EQ(manager.Last("HandleInterstitialPaid")->data.AdPaidValue, 0.0042);
  EXPECT_EQ(manager.Last("HandleInterstitialPaid")->data.AdSource, "Vungle");
  ASSERT_EQ(manager.paid.size(), 1u);
  const auto& paid = manager.paid.back();
  EXPECT_EQ(paid.advertiser, SupportedAdvertisers::AppLovin);
  EXPECT_EQ(paid.type, SupportedAdTypes::Interstitial);
  EXPECT_DOUBLE_EQ(paid.data.Value, 0.0042);
  EXPECT_DOUBLE_EQ(paid.data.DefaultValue, 0.0042);
  // Micros are the dollar value times a million: 0.0042 becomes 4200.
  EXPECT_DOUBLE_EQ(paid.data.MicroValue, 4200);
  EXPECT_EQ(paid.data.CurrencyCode, "USD");
  EXPECT_EQ(paid.data.Precision, "publisher_defined");
  EXPECT_EQ(paid.data.AdUnit, kInter);
  // Mediation carries the network that filled the ad, taken from the profile's source, and not the
  // name of the mediating SDK.
  EXPECT_EQ(paid.data.Mediation, "Vungle");

  adapter->ShowBanner([](bool) {});
  tw.Advance(1);
  EXPECT_EQ(manager.paid.back().type, SupportedAdTypes::Banner);
  EXPECT_EQ(manager.Last("HandleBannerPaid")->data.AdPlacement, "Top");
}

// Callers have to ask HasBuiltInConsentWindow before waiting on the window, since its callback is
// dropped and flow that depends on it would stop.
TEST_F(AppLovinTest, TheAdapterHasNoConsentFormOfItsOwnAndNeverCallsBack) {
  manager.debug = true;
  Start();
  bool called = false;
  EXPECT_FALSE(adapter->HasBuiltInConsentWindow());
  adapter->ShowBuiltInConsentWindow([&] { called = true; });
  tw.Advance(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(engine::Log::Contains("ShowBuiltInConsentWindow Not supported on AppLovin"));
  EXPECT_EQ(adapter->SupportedAdvertiser(), SupportedAdvertisers::AppLovin);
}

}  // namespace
}  // namespace KobuToolKit::testing
