/*
 * Drives a sandbox ad SDK whose behaviour comes from a JSON profile: what each load comes to, how
 * long it takes, and what happens while an ad is shown. A test sets a profile, starts the sandbox,
 * loads, shows and advances game time, then compares the event log with a list of names and times.
 * The world steps 0.1 seconds a frame, so callbacks land on frame times and can be compared as
 * text with one decimal. Reachability is global state that the fixture sets and clears around each
 * test.
 */
#include "sdk/max/sandbox.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"

namespace sdk::max {
namespace {

constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";
constexpr const char* kBanner = "banner-unit";
constexpr const char* kMrec = "mrec-unit";

AdNetworkProfile Profile(const char* text) {
  std::string error;
  auto profile = AdNetworkProfile::Parse(nlohmann::json::parse(text), AdNetworkDefaults::AppLovin(),
                                         "AppLovin", &error);
  EXPECT_TRUE(profile.has_value()) << error;
  // A profile that does not parse is recorded as a failure above, and the test goes on with one
  // whose loads fill. Text that is not JSON at all throws earlier, in the parse call.
  return profile.value_or(AdNetworkProfile::Filling(AdNetworkDefaults::AppLovin()));
}

double Now() {
  return engine::Time::realtimeSinceStartup();
}
// Seconds to one decimal, the frame step of these tests.
std::string Seconds(double s) {
  // Adding 0.0 turns a negative zero into a plain one: a difference of -0.04 rounds to -0.0 and
  // would otherwise print as "-0.0".
  return fmt::format("{:.1f}", std::round(s * 10) / 10 + 0.0);
}

class MaxSandboxTest : public ::testing::Test {
 protected:
  // Tests begin online whatever the machine's own connection is. The destructor removes the
  // override so that it does not reach other tests.
  MaxSandboxTest() {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  }
  ~MaxSandboxTest() override { engine::Network::SetOverride(std::nullopt); }

  void Start(const char* profile = "{}") {
    sdk.SetProfile(Profile(profile));
    sdk.Initialize();
    // Start-up is answered on a later frame, and loads before that fail, so the helper waits for
    // it.
    ASSERT_TRUE(world.RunUntil([&] { return sdk.IsInitialized(); }));
  }
  void Online(bool online) {
    engine::Network::SetOverride(online ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable);
  }

  // The sandbox's event lines since `from`, as "name" or "name@seconds since `since`".
  std::vector<std::string> Events(std::size_t from = 0, std::optional<double> since = {}) const {
    std::vector<std::string> out;
    // The position `from` counts entries of this service and kind only, the same filter that
    // Mark() uses, so the two must be changed together.
    const auto entries = log.Entries(kService, kKindSdk);
    for (std::size_t i = from; i < entries.size(); ++i) {
      out.push_back(since ? entries[i].name + "@" + Seconds(entries[i].rt - *since)
                          : entries[i].name);
    }
    return out;
  }
  std::vector<std::string> Callbacks(std::size_t from = 0, std::optional<double> since = {}) const {
    std::vector<std::string> out;
    for (const std::string& e : Events(from, since)) {
      // Searching backwards from position 0 is a test for the prefix. It keeps the SDK's answers
      // and drops the calls and internal steps, such as "show_banner" and "interstitial_expired".
      if (e.rfind("on_", 0) == 0) out.push_back(e);
    }
    return out;
  }
  // Taken before an action and passed as `from`, this limits a later list to what the action
  // caused.
  std::size_t Mark() const { return log.Entries(kService, kKindSdk).size(); }
  const EventLogEntry Last(std::string_view name) const {
    const auto entries = log.Entries(kService, kKindSdk);
    // The search runs from the newest entry, so repeated events give the latest one. The entry is
    // returned as a copy because the list is local.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->name == name) return *it;
    }
    ADD_FAILURE() << "no event " << name;
    return {};
  }

  // The order matters: the log is created before the sandbox that writes to it and is destroyed
  // after it.
  engine::testing::TestWorld world{0.1};
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox, MaxSdk> sdk;
};

TEST_F(MaxSandboxTest, EachLoadTakesTheNextOutcomeOfItsListAndTheLastRepeats) {
  struct Case {
    const char* profile;
    const char* unit;
    std::vector<std::string> loads;  // what each of four loads in a row came to
  };
  // In the second row the three outcomes give a failure at 0.5, a fill at 2.0 and a failure at
  // 1.0. The fourth load finds the list used up and repeats the last. Where no "after" is given,
  // an answer takes 0.5 seconds.
  const std::vector<Case> table = {
      {"{}", kInter, {"fill 0.5", "fill 0.5", "fill 0.5", "fill 0.5"}},
      {R"({"Interstitial": [{"fill": false}, {"after": 2}, {"fill": false, "after": 1}]})",
       kInter,
       {"fail 204 NoFill No Fill 0.5", "fill 2.0", "fail 204 NoFill No Fill 1.0",
        "fail 204 NoFill No Fill 1.0"}},
      {R"({"Interstitial": {"error": "Too many requests", "code": 429, "after": 0.3}})",
       kInter,
       {"fail 429 Code429 Too many requests 0.3", "fail 429 Code429 Too many requests 0.3",
        "fail 429 Code429 Too many requests 0.3", "fail 429 Code429 Too many requests 0.3"}},
      // An ad unit's own list wins over its format's.
      {R"({"Interstitial": [{"fill": false}], "units": {"inter-unit": [{"after": 1}, {"fill": false}]}})",
       kInter,
       {"fill 1.0", "fail 204 NoFill No Fill 0.5", "fail 204 NoFill No Fill 0.5",
        "fail 204 NoFill No Fill 0.5"}},
      {R"({"Interstitial": [{"fill": false}], "units": {"other": [{}]}})",
       kInter,
       {"fail 204 NoFill No Fill 0.5", "fail 204 NoFill No Fill 0.5", "fail 204 NoFill No Fill 0.5",
        "fail 204 NoFill No Fill 0.5"}},
  };
  for (const Case& c : table) {
    // A new sandbox for each row starts the list of outcomes and the request count from the
    // beginning.
    engine::ScopedService<Sandbox, MaxSdk> fresh;
    fresh.SetProfile(Profile(c.profile));
    fresh.Initialize();
    world.Frames(1);
    std::vector<std::string> seen;
    std::string result;
    fresh.interstitial.loaded.Connect(
        [&](const std::string&, const AdInfo& info) { result = "fill " + info.networkName; });
    fresh.interstitial.loadFailed.Connect([&](const std::string&, const ErrorInfo& e) {
      result = fmt::format("fail {} {} {}", e.code, e.CodeName(), e.message);
    });
    for (std::size_t i = 0; i < c.loads.size(); ++i) {
      // The handlers write here, so it is emptied before each load. Otherwise the wait below would
      // end at once on the previous answer.
      result.clear();
      const double asked = Now();
      fresh.Load(FullscreenFormat::Interstitial, c.unit);
      ASSERT_TRUE(world.RunUntil([&] { return !result.empty(); })) << c.profile;
      const bool filled = result.rfind("fill", 0) == 0;
      seen.push_back((filled ? std::string("fill") : result) + " " + Seconds(Now() - asked));
      // This also checks that a failed load leaves no ad behind from an earlier fill.
      EXPECT_EQ(fresh.IsReady(FullscreenFormat::Interstitial, c.unit), filled);
      if (filled) {
        EXPECT_EQ(result, "fill APPLOVIN") << "the fill names the network that served it";
        // Showing uses up the ad. Without it, the ad from load two of the second row would still
        // be ready when load three fails.
        fresh.Show(FullscreenFormat::Interstitial, c.unit, "", "");
        ASSERT_TRUE(world.RunUntil([&] { return !fresh.showingFormat(); }));
      }
    }
    EXPECT_EQ(seen, c.loads) << c.profile;
    // Failed loads count as requests too, so the total equals the number of loads.
    EXPECT_EQ(fresh.loadRequests(FullscreenFormat::Interstitial, c.unit), c.loads.size());
  }
}

TEST_F(MaxSandboxTest, OfflineLoadsFailAtOnceWithoutTakingAnOutcomeAndPendingOnesFailWhenDue) {
  Start(R"({"Interstitial": [{"fill": false, "after": 1}, {}]})");
  Online(false);
  const std::size_t mark = Mark();
  const double asked = Now();
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  world.Frames(1);
  // An offline failure does not wait for the profile's one second but still comes a frame after
  // the call, at 0.1.
  EXPECT_EQ(Callbacks(mark, asked), (std::vector<std::string>{"on_interstitial_load_failed@0.1"}));
  EXPECT_EQ(*Last("on_interstitial_load_failed").Param("code_name"), EventValue("NoNetwork"));
  // The failed attempt is not counted and has not used the first outcome, which the next load
  // therefore still gets.
  EXPECT_EQ(sdk.loadRequests(FullscreenFormat::Interstitial, kInter), 0u);

  // Online, the first outcome (a failure) is the one taken; while it is on its way the
  // connection drops, and the answer is the offline one.
  Online(true);
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  // The drop comes at 0.5, before the answer is due at 1.0, and the second step passes that time
  // at 1.1.
  world.Advance(0.5);
  Online(false);
  world.Advance(0.6);
  EXPECT_EQ(*Last("on_interstitial_load_failed").Param("code"), EventValue(std::int64_t{-1009}));
  // This load did start online, so it counts and its outcome is spent. The next load gets the
  // second one, which fills after the usual 0.5 seconds.
  EXPECT_EQ(sdk.loadRequests(FullscreenFormat::Interstitial, kInter), 1u);

  Online(true);
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  world.Advance(0.6);
  EXPECT_TRUE(sdk.IsReady(FullscreenFormat::Interstitial, kInter));
}

TEST_F(MaxSandboxTest, AnExpiredAdIsDroppedAndTheSdkLoadsAFreshOneByItself) {
  Start(R"({"Interstitial": [{"expire_at": 3}, {"fill": false}, {}]})");
  const std::size_t mark = Mark();
  const double asked = Now();
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  // The ad's life is counted from its fill: loaded at 0.5 with 3 seconds to live, it expires at
  // 3.5. The checks stand on either side of that, at 3.4 and 3.6.
  world.Advance(3.4);
  EXPECT_TRUE(sdk.IsReady(FullscreenFormat::Interstitial, kInter));
  world.Advance(0.2);
  EXPECT_FALSE(sdk.IsReady(FullscreenFormat::Interstitial, kInter));
  world.Advance(0.6);
  EXPECT_EQ(
      Events(mark, asked),
      (std::vector<std::string>{"load_interstitial@0.0", "on_interstitial_loaded@0.5",
                                "interstitial_expired@3.5", "on_interstitial_load_failed@4.0"}));
  // The second request is the SDK's own. It takes the failing outcome at 3.5 and answers at 4.0,
  // and no second "load_interstitial" is logged because the game did not call for one.
  EXPECT_EQ(sdk.loadRequests(FullscreenFormat::Interstitial, kInter), 2u);
}

TEST_F(MaxSandboxTest, AShownRewardedAdPlaysItsProfileFromTheDisplay) {
  struct Case {
    const char* profile;
    std::vector<std::string> callbacks;
  };
  // Times count from the Show call, and the display comes one frame after it, so a step set to 0.5
  // is seen at 0.6. By default the reward falls at 1 second and the close at 2, hence 1.1 and 2.1.
  // A null removes the step.
  const std::vector<Case> table = {
      {R"({"Rewarded": {}})",
       {"on_rewarded_displayed@0.1", "on_rewarded_revenue_paid@0.1",
        "on_rewarded_reward_received@1.1", "on_rewarded_hidden@2.1"}},
      {R"({"Rewarded": {"reward_at": null, "paid": null}})",
       {"on_rewarded_displayed@0.1", "on_rewarded_hidden@2.1"}},
      // Closed by its own timing before the reward was earned.
      {R"({"Rewarded": {"reward_at": 3, "on_screen": 2, "click_at": 0.5}})",
       {"on_rewarded_displayed@0.1", "on_rewarded_revenue_paid@0.1", "on_rewarded_clicked@0.6",
        "on_rewarded_hidden@2.1"}},
      // Steps that fall due together keep their order: the reward before the close.
      {R"({"Rewarded": {"reward_at": 2, "on_screen": 2, "click_at": 2}})",
       {"on_rewarded_displayed@0.1", "on_rewarded_revenue_paid@0.1", "on_rewarded_clicked@2.1",
        "on_rewarded_reward_received@2.1", "on_rewarded_hidden@2.1"}},
  };
  Start();
  for (const Case& c : table) {
    // The profile is exchanged on a running sandbox and has to be in place before the load that
    // should follow it.
    sdk.SetProfile(Profile(c.profile));
    sdk.Load(FullscreenFormat::Rewarded, kReward);
    ASSERT_TRUE(world.RunUntil([&] { return sdk.IsReady(FullscreenFormat::Rewarded, kReward); }));
    const std::size_t mark = Mark();
    const double shown = Now();
    sdk.Show(FullscreenFormat::Rewarded, kReward, "win_claim_x5_reward", "");
    // The ad counts as showing from the call itself, one frame before the displayed callback.
    EXPECT_EQ(sdk.showingFormat(), FullscreenFormat::Rewarded);
    // Long enough to pass the latest close in the table, at 2.1.
    world.Advance(2.5);
    EXPECT_EQ(Callbacks(mark, shown), c.callbacks) << c.profile;
    EXPECT_FALSE(sdk.showingFormat());
  }
  // The lambda is called on the spot so that the entry can be kept as a const. It stops 0.2
  // seconds after Show, once revenue has been reported and while the ad is still up.
  const EventLogEntry paid = [&] {
    sdk.SetProfile(
        Profile(R"({"Rewarded": {"paid": {"usd": 0.0125, "precision": "publisher_defined"}}})"));
    sdk.Load(FullscreenFormat::Rewarded, kReward);
    world.Advance(0.6);
    sdk.Show(FullscreenFormat::Rewarded, kReward, "skip_level", "");
    world.Advance(0.2);
    return Last("on_rewarded_revenue_paid");
  }();
  EXPECT_EQ(*paid.Param("revenue"), EventValue(0.0125));
  EXPECT_EQ(*paid.Param("precision"), EventValue("publisher_defined"));
  // The placement is given to Show only, and the sandbox must carry it on into the callbacks of
  // that ad.
  EXPECT_EQ(*paid.Param("placement"), EventValue("skip_level"));
  EXPECT_EQ(*Last("show_rewarded").Param("placement"), EventValue("skip_level"));
}

TEST_F(MaxSandboxTest, TheOverlayNamesTheAdAndItsCloseButtonEndsItEarlyWithoutTheReward) {
  // The reward is due 1.5 seconds into the display. The test presses close after about 1.1, so the
  // ad ends too early for it and well before its own 5 seconds.
  Start(R"({"Rewarded": {"reward_at": 1.5, "on_screen": 5}})");
  bool rewarded = false;
  sdk.rewarded.rewardReceived.Connect(
      [&](const std::string&, const Reward&, const AdInfo&) { rewarded = true; });
  sdk.Load(FullscreenFormat::Rewarded, kReward);
  world.Advance(0.6);
  sdk.Show(FullscreenFormat::Rewarded, kReward, "level_complete", "");
  world.Advance(0.2);
  // This assertion stops the test if the overlay is absent, because the lines below dereference
  // what they find.
  ASSERT_NE(engine::ui::FindByPath("AppLovinAdOverlay/Panel/BtnClose"), nullptr);
  auto text = [](const char* path) {
    return engine::ui::FindByPath(path)->GetComponent<engine::ui::Text>()->text();
  };
  EXPECT_EQ(text("AppLovinAdOverlay/Panel/TxtNetwork"), "AppLovin");
  EXPECT_EQ(text("AppLovinAdOverlay/Panel/TxtFormat"), "rewarded");
  EXPECT_EQ(text("AppLovinAdOverlay/Panel/TxtPlacement"), "level_complete");
  // The countdown rounds up: the ad has been up for about 0.1 seconds and has 4.9 left, shown as
  // 5. A second later 3.9 is left, shown as 4.
  EXPECT_EQ(text("AppLovinAdOverlay/Panel/TxtCountdown"), "Closes in 5 s");
  world.Advance(1.0);
  EXPECT_EQ(text("AppLovinAdOverlay/Panel/TxtCountdown"), "Closes in 4 s");

  const std::size_t mark = Mark();
  ASSERT_TRUE(engine::ui::FindByPath("AppLovinAdOverlay/Panel/BtnClose")
                  ->GetComponent<engine::ui::Button>()
                  ->Click());
  world.Advance(1.0);
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"ad_closed_by_user", "on_rewarded_hidden"}));
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(engine::ui::FindByPath("AppLovinAdOverlay"), nullptr);
  // Goes past both the skipped reward and the planned close, either of which would add a callback
  // if it were still scheduled.
  world.Advance(4);
  EXPECT_EQ(Callbacks(mark).size(), 1u) << "nothing of the closed ad comes later";
}

TEST_F(MaxSandboxTest, ShowsThatCannotHappenReportADisplayFailureOnTheNextFrame) {
  Start(R"({"Interstitial": [{"show": "fail", "show_error": "Creative broken"}, {"on_screen": 3}],
            "AppOpen": {}})");
  std::vector<std::string> failures;
  auto collect = [&](const std::string& unit, const ErrorInfo& e, const AdInfo&) {
    failures.push_back(fmt::format("{} {} {}", unit, e.CodeName(), e.message));
  };
  sdk.interstitial.displayFailed.Connect(collect);
  sdk.appOpen.displayFailed.Connect(collect);

  // Nothing has been loaded yet, so this show must fail as not ready. The failure arrives during
  // the frames advanced below.
  sdk.Show(FullscreenFormat::Interstitial, kInter, "", "");
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  world.Advance(0.6);
  sdk.Show(FullscreenFormat::Interstitial, kInter, "", "");
  // The one failure so far is that of the first show. The broken creative's own failure is not
  // added until the next frame.
  EXPECT_EQ(failures.size(), 1u) << "never from inside the call";
  world.Frames(1);
  EXPECT_FALSE(sdk.IsReady(FullscreenFormat::Interstitial, kInter))
      << "a failed creative is used up";

  // The interstitial now takes the second outcome, which stays on screen for 3 seconds. That is
  // long enough for the app open ad to be refused while it is up.
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  sdk.Load(FullscreenFormat::AppOpen, "aoa-unit");
  world.Advance(0.6);
  sdk.Show(FullscreenFormat::Interstitial, kInter, "", "");
  world.Frames(1);
  sdk.Show(FullscreenFormat::AppOpen, "aoa-unit", "", "");
  world.Frames(1);
  EXPECT_EQ(failures, (std::vector<std::string>{
                          "inter-unit AdNotReady The ad is not ready.",
                          "inter-unit AdDisplayFailed Creative broken",
                          "aoa-unit FullscreenAdAlreadyShowing Another ad is already showing."}));
  // Unlike a broken creative, an ad refused because another is showing is not used up and can be
  // shown later.
  EXPECT_TRUE(sdk.IsReady(FullscreenFormat::AppOpen, "aoa-unit"));
}

TEST_F(MaxSandboxTest, StartUpAnswersOnceAfterReadyAfterAndLoadsBeforeItFail) {
  sdk.SetProfile(Profile(R"({"ready_after": 2})"));
  int answers = 0;
  sdk.initialized.Connect([&](const SdkConfiguration& c) {
    ++answers;
    EXPECT_EQ(c.countryCode, "US");
  });
  std::string failure;
  sdk.interstitial.loadFailed.Connect(
      [&](const std::string&, const ErrorInfo& e) { failure = e.CodeName(); });
  sdk.Initialize();
  // Calling Initialize is not enough: until the 2 seconds of "ready_after" have passed, a load is
  // answered with an error.
  sdk.Load(FullscreenFormat::Interstitial, kInter);
  world.Advance(1.0);
  EXPECT_EQ(failure, "SdkNotInitialized");
  // A second call while start-up is pending must not restart the wait. If it did, the answer would
  // come at 3 seconds and not at 2.
  sdk.Initialize();
  world.Advance(1.05);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(answers, 1);
  // The tolerance is just over half of the 0.1 frame step.
  EXPECT_NEAR(Last("on_sdk_initialized").rt, 2.0, 0.051);
  sdk.Initialize();
  world.Advance(3);
  EXPECT_EQ(answers, 1);
  // Calls are counted even when they have no effect, so a repeated start by the game can be
  // noticed.
  EXPECT_EQ(sdk.initializeCalls(), 3);
}

TEST_F(MaxSandboxTest, PrivacyAndStartUpSwitchesAreRecordedAsGiven) {
  // The sandbox is not initialized in this test, so the switches must be accepted and recorded
  // before start-up.
  sdk.SetVerboseLogging(true);
  sdk.SetTestDeviceAdvertisingIds({"0123456789ABCDEF0123456789ABCDEF"});
  sdk.SetHasUserConsent(false);
  sdk.SetDoNotSell(true);
  sdk.SetCreativeDebuggerEnabled(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"set_verbose_logging", "set_test_device_ids",
                                                "set_has_user_consent", "set_do_not_sell",
                                                "set_creative_debugger_enabled"}));
  EXPECT_EQ(sdk.hasUserConsent(), false);
  EXPECT_EQ(sdk.doNotSell(), true);
  EXPECT_EQ(sdk.testDeviceIds().size(), 1u);
  EXPECT_EQ(*Last("set_test_device_ids").Param("count"), EventValue(std::int64_t{1}));
  // The only parameter of the event is the number of devices.
  EXPECT_EQ(Last("set_test_device_ids").params.size(), 1u) << "the device id stays out of the log";
  EXPECT_EQ(*Last("set_do_not_sell").Param("value"), EventValue(std::int64_t{1}));
}

TEST_F(MaxSandboxTest, ABannerLoadsWhenCreatedPaysWhenSeenAndRefreshesOnlyWhileVisible) {
  // The three outcomes serve the creation, the first refresh and the second refresh in turn: a
  // fill, a failure, and a fill with its own revenue.
  Start(R"({"Banner": [{}, {"fill": false}, {"paid": {"usd": 0.002, "precision": "exact"}}]})");
  sdk.SetBannerRefreshSeconds(10);
  const std::size_t mark = Mark();
  const double created = Now();
  sdk.CreateBanner(kBanner, AdViewPosition::BottomCenter);
  sdk.SetBannerExtraParameter(kBanner, "adaptive_banner", "false");
  sdk.SetBannerWidth(kBanner, 320);
  sdk.SetBannerPlacement(kBanner, "MY_BANNER_PLACEMENT");
  sdk.SetBannerBackgroundColor(kBanner, engine::Color::Black());
  world.Advance(1);
  // The banner has been loaded since 0.5 but is shown at 1.0, so its revenue is reported at 1.1,
  // on the first frame it is seen, and not at the load.
  sdk.ShowBanner(kBanner);
  world.Advance(0.1);
  ASSERT_NE(engine::ui::FindByPath("AppLovinBanner/View"), nullptr);
  world.Advance(10);  // the refresh at 10.5 fails at 11.0; the old creative stays
  sdk.HideBanner(kBanner);
  // Hiding takes the banner out of the interface but keeps its state, which showing it again picks
  // up.
  EXPECT_EQ(engine::ui::FindByPath("AppLovinBanner"), nullptr);
  world.Advance(15);  // the refresh due at 20.5 waits for the banner to be seen again
  sdk.ShowBanner(kBanner);
  world.Advance(1);
  // The refresh held back since 20.5 is sent when the banner returns at 26.1 and fills at 26.6.
  // The banner is visible by then, so load and revenue fall on the same frame, whereas the first
  // creative had to wait to be shown.
  EXPECT_EQ(Events(mark, created),
            (std::vector<std::string>{
                "create_banner@0.0", "set_banner_extra_parameter@0.0", "set_banner_width@0.0",
                "set_banner_placement@0.0", "set_banner_background_color@0.0",
                "on_banner_loaded@0.5", "show_banner@1.0", "on_banner_revenue_paid@1.1",
                "on_banner_load_failed@11.0", "hide_banner@11.1", "show_banner@26.1",
                "on_banner_loaded@26.6", "on_banner_revenue_paid@26.6"}));
  const Sandbox::AdViewState* view = sdk.bannerView(kBanner);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->extraParameters,
            (std::vector<std::pair<std::string, std::string>>{{"adaptive_banner", "false"}}));
  EXPECT_EQ(view->width, 320.f);
  EXPECT_EQ(view->placement, "MY_BANNER_PLACEMENT");
  EXPECT_EQ(*Last("on_banner_loaded").Param("placement"), EventValue("MY_BANNER_PLACEMENT"));
  EXPECT_EQ(*Last("on_banner_revenue_paid").Param("revenue"), EventValue(0.002));
  // The colour is logged as red, green, blue and alpha, so opaque black ends in FF.
  EXPECT_EQ(*Last("set_banner_background_color").Param("color"), EventValue("#000000FF"));
  // The requests are the one at creation, the refresh that failed and the refresh that waited.
  // Time spent hidden added none.
  EXPECT_EQ(view->requests, 3u);

  sdk.DestroyBanner(kBanner);
  EXPECT_EQ(sdk.bannerView(kBanner), nullptr);
  const std::size_t destroyed = Mark();
  // Three refresh periods of 10 seconds pass, so a leftover timer would have shown itself.
  world.Advance(30);
  EXPECT_TRUE(Events(destroyed).empty()) << "a destroyed banner never refreshes";
}

TEST_F(MaxSandboxTest, BannerSizeFollowsTheDeviceKind) {
  Start();
  sdk.CreateBanner(kBanner, AdViewPosition::TopCenter);
  // The screen is set after the banner was created, so the height must be worked out when asked
  // and not fixed at creation. At 320 dpi one dp is two pixels, so 100 is 50 dp and the tablet's
  // 180 is 90 dp.
  engine::Screen::Set(1080, 1920, 320);  // 540 dp wide: a phone
  EXPECT_FALSE(sdk.IsTablet());
  EXPECT_FLOAT_EQ(sdk.BannerHeight(kBanner), 100);
  engine::Screen::Set(1536, 2048, 320);  // 768 dp: a tablet
  EXPECT_TRUE(sdk.IsTablet());
  EXPECT_FLOAT_EQ(sdk.BannerHeight(kBanner), 180);
  // A kind set by hand wins over the measured one, since the screen is still 768 dp wide.
  sdk.SetTablet(false);
  EXPECT_FALSE(sdk.IsTablet());
  // An unknown unit is answered with zero height and does not fail.
  EXPECT_FLOAT_EQ(sdk.BannerHeight("no-such-banner"), 0);
}

TEST_F(MaxSandboxTest, AClickedMrecExpandsAndCollapsesAndARecreatedOneLoadsAgain) {
  Start(R"({"Mrec": {"click_at": 1}})");
  const double created = Now();
  const std::size_t mark = Mark();
  sdk.CreateMRec(kMrec, AdViewPosition::Centered);
  // Shown before its ad has arrived, the view is already visible at the fill, so load and revenue
  // come together at 0.5. The click follows 1 second later, at 1.5, and the expanded view
  // collapses a second after that.
  sdk.ShowMRec(kMrec);
  world.Advance(3);
  EXPECT_EQ(Callbacks(mark, created),
            (std::vector<std::string>{"on_mrec_loaded@0.5", "on_mrec_revenue_paid@0.5",
                                      "on_mrec_clicked@1.5", "on_mrec_expanded@1.5",
                                      "on_mrec_collapsed@2.5"}));
  ASSERT_NE(engine::ui::FindByPath("AppLovinMrec/View"), nullptr);
  sdk.DestroyMRec(kMrec);
  // The same name is used again straight after the destroy. The new view must load by itself,
  // which takes 0.5 seconds, while the count of creations carries on from the old one and reaches
  // 2.
  sdk.CreateMRec(kMrec, AdViewPosition::Centered);
  world.Advance(0.6);
  EXPECT_EQ(sdk.mrecView(kMrec)->creations, 2);
  EXPECT_TRUE(sdk.mrecView(kMrec)->loaded);
  EXPECT_FALSE(sdk.mrecView(kMrec)->visible) << "a new view starts hidden";
}

}  // namespace
}  // namespace sdk::max
