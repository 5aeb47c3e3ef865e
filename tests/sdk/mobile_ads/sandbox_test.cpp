/*
 * Runs the ads sandbox against simulated frames, with a JSON profile scripting how loads, shows,
 * banners, start-up and consent turn out. A typical test sets a profile, starts a request,
 * advances the world until the callback or event arrives, and compares its values and timing with
 * the script. The event log gives a second view of the same run, checked by line name, order and
 * parameters. Network reachability is overridden for the whole process, so the fixture sets it
 * before a test and clears it afterwards.
 */
#include "sdk/mobile_ads/sandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"

namespace sdk::mobile_ads {
namespace {

using nlohmann::json;

// What a load handed back, and when (real time).
struct LoadResult {
  bool done = false;
  FullScreenAdPtr ad;
  std::optional<AdError> error;
  // Holds the request's start time until the answer comes, then the time of the answer. Await
  // depends on this double use to work out the delay.
  double at = 0;
};

// Load starts a full-screen request and files its result under an index; Await ticks the world
// until that index has answered. Names, NamesFrom and Last read the log the sandbox writes to.
class MobileAdsSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  }
  void TearDown() override { engine::Network::SetOverride(std::nullopt); }

  void Profile(const char* text) {
    std::string error;
    ASSERT_TRUE(sdk.SetProfile(json::parse(text), &error)) << error;
  }
  static void SetOnline(bool online) {
    engine::Network::SetOverride(online ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable);
  }

  // The callback keeps the index and looks the result up when it runs, so later loads cannot upset
  // it. The returned reference stays good while more loads are added, but not after `results` is
  // cleared.
  LoadResult& Load(FullScreenFormat format, const std::string& unit, AdRequest request = {}) {
    results.emplace_back();
    const std::size_t index = results.size() - 1;
    auto done = [this, index](FullScreenAdPtr ad, const std::optional<AdError>& error) {
      LoadResult& r = results[index];
      r.done = true;
      r.ad = std::move(ad);
      r.error = error;
      r.at = engine::Time::realtimeSinceStartup();
    };
    const double start = engine::Time::realtimeSinceStartup();
    switch (format) {
      case FullScreenFormat::Interstitial:
        sdk.LoadInterstitial(unit, request, done);
        break;
      case FullScreenFormat::Rewarded:
        sdk.LoadRewarded(unit, request, done);
        break;
      case FullScreenFormat::AppOpen:
        sdk.LoadAppOpen(unit, request, done);
        break;
    }
    // Written after the call, which is sound because answers come on a later frame. An answer
    // inside the call would have its time overwritten here.
    results[index].at = start;
    return results[index];
  }
  // Ticks until the load answered; the answer's delay after the request, in seconds.
  double Await(std::size_t index) {
    // Read before ticking, because the callback replaces `at`. Call this before the load has
    // answered: afterwards both readings are the same and the delay comes out as 0.
    const double start = results[index].at;
    // EXPECT is used because ASSERT macros need a function that returns void. After a timeout the
    // result is 0, as `at` has not changed.
    EXPECT_TRUE(world.RunUntil([&] { return results[index].done; }, 30));
    return results[index].at - start;
  }

  // The names of the "admob" lines recorded so far.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const EventLogEntry& e : log.Entries(kService, kKindSdk)) names.push_back(e.name);
    return names;
  }
  std::vector<std::string> NamesFrom(std::size_t first) const {
    const auto all = Names();
    // The start is clamped to the size, so asking from 8 when there are 6 names gives an empty
    // list and not an iterator past the end.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
  }
  // Keeps overwriting the match while scanning forward, so the newest line wins. Gives null when
  // there is none, which callers that dereference at once rely on not happening.
  const EventLogEntry* Last(std::string_view name) const {
    const EventLogEntry* found = nullptr;
    for (const EventLogEntry& e : log.entries()) {
      if (e.service == kService && e.name == name) found = &e;
    }
    return found;
  }

  engine::testing::TestWorld world;
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox, MobileAds> sdk;
  // A deque, because adding at its end leaves references to existing elements valid; tests hold
  // the reference from Load while the world runs.
  std::deque<LoadResult> results;
};

TEST_F(MobileAdsSandboxTest, TheSandboxInScopeIsTheSdkInUse) {
  EXPECT_EQ(&MobileAds::Current(), &sdk);
  {
    // Declared before the scope, so the scope ends first and the outer sandbox is current again
    // before `inner` is destroyed.
    Sandbox inner;
    engine::ServiceScope<MobileAds> scope(inner);
    EXPECT_EQ(&MobileAds::Current(), &inner);
  }
  EXPECT_EQ(&MobileAds::Current(), &sdk);
}

// The four "inter" loads draw entries 0, 1, 2 and 2 again. "rare" has a list of its own, so it
// starts there and leaves the format's list alone.
TEST_F(MobileAdsSandboxTest, LoadsFollowTheProfileOnePerRequestWithTheLastRepeating) {
  Profile(R"({"Interstitial": [
      {"fill": false, "after": 0.2, "code": 3, "error": "No fill."},
      {"fill": false, "after": 1, "error": "Internal error", "code": 0},
      {"after": 2}],
    "units": {"rare": {"fill": false}}})");
  struct Row {
    const char* unit;
    bool fills;
    int code;
    const char* message;
    double after;
  };
  const Row table[] = {
      {"inter", false, 3, "No fill.", 0.2}, {"inter", false, 0, "Internal error", 1.0},
      {"inter", true, 0, "", 2.0},          {"inter", true, 0, "", 2.0},
      {"rare", false, 3, "No fill.", 0.5},  // the unit's own list, AdMob's no-fill error
  };
  for (const Row& row : table) {
    Load(FullScreenFormat::Interstitial, row.unit);
    const double took = Await(results.size() - 1);
    const LoadResult& r = results.back();
    // Answers land on frame boundaries, so the delay may be off by one and a half frames at 60 a
    // second, or 0.025 seconds.
    EXPECT_NEAR(took, row.after, 1.5 / 60) << row.unit << " " << row.after;
    EXPECT_EQ(r.ad != nullptr, row.fills);
    EXPECT_EQ(r.error.has_value(), !row.fills);
    if (r.error) {
      EXPECT_EQ(r.error->code, row.code);
      EXPECT_EQ(r.error->message, row.message);
      EXPECT_EQ(Last("interstitial_load_failed")->Param("message")->index(), 0u);
    } else {
      EXPECT_TRUE(r.ad->CanShowAd());
      EXPECT_EQ(r.ad->GetResponseInfo()->adSourceName, "AdMob Network");
    }
  }
  // Requests are counted by format across units: four for "inter" and one for "rare".
  EXPECT_EQ(sdk.loadRequests(AdFormat::Interstitial), 5u);
}

TEST_F(MobileAdsSandboxTest, ABrokenProfileIsRefusedNamingItsMemberAndTheOldOneStays) {
  Profile(R"({"Interstitial": {"fill": false}})");
  std::string error;
  EXPECT_FALSE(sdk.SetProfile(json::parse(R"({"Interstitial": [{"fil": true}]})"), &error));
  EXPECT_EQ(error, "networks.Admob.Interstitial[0].fil: unknown field");
  // The refused profile would have filled, so a false here shows that the first one is still in
  // force.
  EXPECT_FALSE(sdk.profile().Outcome(AdFormat::Interstitial, "i", 0).fill);
}

// A delay of 0 still means the next frame. Callers can finish their own set-up after a load call
// before its callback runs.
TEST_F(MobileAdsSandboxTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
  Profile(R"({"Rewarded": {"after": 0}})");
  LoadResult& r = Load(FullScreenFormat::Rewarded, "rw");
  EXPECT_FALSE(r.done);
  world.Frames(1);
  EXPECT_TRUE(r.done);
}

// The list makes drawing visible: entry 0 fails and entry 1 fills. The offline load takes nothing,
// the interrupted one uses up entry 0, and the third must therefore fill.
TEST_F(MobileAdsSandboxTest, OfflineLoadsFailWithTheNetworkErrorAndDrawNoOutcome) {
  Profile(R"({"AppOpen": [{"fill": false}, {"after": 0.1}]})");
  SetOnline(false);
  Load(FullScreenFormat::AppOpen, "ao");
  Await(0);
  ASSERT_TRUE(results[0].error.has_value());
  EXPECT_EQ(results[0].error->code, 2);
  EXPECT_EQ(results[0].error->message, "Network error.");
  EXPECT_EQ(sdk.loadRequests(AdFormat::AppOpen), 0u);

  // Going offline while the request is out fails it too, and it still counts.
  SetOnline(true);
  Load(FullScreenFormat::AppOpen, "ao");
  // One frame lets the request get under way, so the connection drops during the wait and not
  // before the call.
  world.Frames(1);
  SetOnline(false);
  Await(1);
  // Code 2 shows that the lost network overrides the drawn outcome, whose own failure would have
  // been a no-fill.
  EXPECT_EQ(results[1].error->code, 2);

  SetOnline(true);
  Load(FullScreenFormat::AppOpen, "ao");
  Await(2);
  EXPECT_NE(results[2].ad, nullptr) << "the second outcome of the list";
}

TEST_F(MobileAdsSandboxTest, ALoadIsRecordedWithItsExtrasInOrder) {
  AdRequest request;
  request.AddExtra("npa", "1");
  request.AddExtra("is_designed_for_families", "false");
  request.AddExtra("rdp", "0");
  Load(FullScreenFormat::Interstitial, "inter-unit", request);
  // Looked up before any frame runs, so the line must be written during the call. It has the unit
  // first and then the three extras, making 4 parameters.
  const EventLogEntry* load = Last("interstitial_load");
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load->params.size(), 4u);
  const char* names[] = {"unit", "npa", "is_designed_for_families", "rdp"};
  const char* values[] = {"inter-unit", "1", "false", "0"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(load->params[i].name, names[i]);
    EXPECT_EQ(load->params[i].value, EventValue(values[i]));
  }
  Await(0);
  EXPECT_EQ(Names().back(), "interstitial_loaded");
}

// Times count from the opening, one frame after Show, and not from the call. Each handler notes
// the real time at which it ran, and -1 stands for not yet.
TEST_F(MobileAdsSandboxTest, ARewardedAdOpensIsPaidRewardedAndClosesOnItsTimes) {
  Profile(R"({"Rewarded": {"after": 0, "on_screen": 3, "reward_at": 1, "click_at": 0.5,
              "paid": {"micros": 1234567, "currency": "EUR", "precision": "Estimated"}}})");
  Load(FullScreenFormat::Rewarded, "rw");
  Await(0);
  FullScreenAdPtr ad = results[0].ad;
  std::vector<std::string> seen;
  std::optional<AdValue> paid;
  ad->onOpened += [&] { seen.push_back("opened@" + std::to_string(engine::Time::frameCount())); };
  ad->onPaid += [&](const AdValue& v) { paid = v; };
  double clickedAt = -1, rewardAt = -1, closedAt = -1;
  ad->onClicked += [&] { clickedAt = engine::Time::realtimeSinceStartup(); };
  ad->onClosed += [&] { closedAt = engine::Time::realtimeSinceStartup(); };
  // Marks the end of the log before Show, so the later comparison leaves out the lines that
  // loading wrote.
  const std::size_t before = Names().size();
  ad->Show([&](const Reward&) { rewardAt = engine::Time::realtimeSinceStartup(); });
  EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
  // Showing is in effect, and the overlay is built, as soon as Show returns, although the opened
  // event needs another frame.
  EXPECT_TRUE(sdk.IsAdShowing());
  ASSERT_NE(engine::ui::FindByPath("AdmobAdOverlay/Panel/BtnClose"), nullptr);
  // Returns a placeholder when the overlay has gone, so a failed check prints text instead of
  // dereferencing null.
  auto countdown = [] {
    engine::GameObject* line = engine::ui::FindByPath("AdmobAdOverlay/Panel/TxtCountdown");
    return line ? line->GetComponent<engine::ui::Text>()->text() : std::string("<none>");
  };
  EXPECT_EQ(countdown(), "Closes in 3 s");
  world.Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  const double openedAt = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->valueMicros, 1234567);
  EXPECT_EQ(paid->currencyCode, "EUR");
  EXPECT_EQ(paid->precision, AdValuePrecision::Estimated);
  world.Advance(1.2);
  // The seconds left are rounded up: 3 - 1.2 = 1.8 is displayed as 2.
  EXPECT_EQ(countdown(), "Closes in 2 s");
  ASSERT_TRUE(world.RunUntil([&] { return closedAt >= 0; }, 10));
  EXPECT_NEAR(clickedAt - openedAt, 0.5, 1.5 / 60);
  EXPECT_NEAR(rewardAt - openedAt, 1.0, 1.5 / 60);
  EXPECT_NEAR(closedAt - openedAt, 3.0, 1.5 / 60);
  EXPECT_FALSE(sdk.IsAdShowing());
  // The ad stops counting as showing at the close, but its overlay is looked up one frame later,
  // once it has been removed.
  world.Frames(1);
  EXPECT_EQ(engine::ui::FindByPath("AdmobAdOverlay"), nullptr) << "the overlay went with the ad";
  EXPECT_EQ(NamesFrom(before),
            (std::vector<std::string>{"rewarded_show", "rewarded_opened", "rewarded_paid",
                                      "rewarded_clicked", "rewarded_reward", "rewarded_closed"}));
  EXPECT_EQ(*Last("rewarded_paid")->Param("micros"), EventValue(std::int64_t{1234567}));
}

// The limit is inclusive: a reward due at 2 on an ad closing at 2 is still earned, while one due
// at 3 is not. In the first row the close button is pressed after three frames, long before the
// reward at 1 second.
TEST_F(MobileAdsSandboxTest, ClosingEarlyOrARewardAfterTheCloseEarnsNothing) {
  struct Row {
    const char* profile;
    bool pressClose;
    bool rewarded;
  };
  const Row table[] = {
      {R"({"Rewarded": {"after": 0, "on_screen": 2, "reward_at": 1}})", true, false},
      {R"({"Rewarded": {"after": 0, "on_screen": 2, "reward_at": 3}})", false, false},
      {R"({"Rewarded": {"after": 0, "on_screen": 2, "reward_at": null}})", false, false},
      {R"({"Rewarded": {"after": 0, "on_screen": 2, "reward_at": 2}})", false, true},
  };
  for (const Row& row : table) {
    Profile(row.profile);
    // Empties the results so that index 0 means this row's ad. The previous row's ad has already
    // closed, so no answer is still on its way to an old index.
    results.clear();
    Load(FullScreenFormat::Rewarded, "rw");
    Await(0);
    bool rewarded = false, closed = false;
    results[0].ad->onClosed += [&] { closed = true; };
    results[0].ad->Show([&](const Reward&) { rewarded = true; });
    world.Frames(3);
    if (row.pressClose) {
      // The overlay's own button, as a player's tap would press it.
      auto* button = engine::ui::FindByPath("AdmobAdOverlay/Panel/BtnClose")
                         ->GetComponent<engine::ui::Button>();
      ASSERT_TRUE(button->Click());
      world.Frames(1);
      EXPECT_TRUE(closed) << row.profile;
    }
    ASSERT_TRUE(world.RunUntil([&] { return closed; }, 5)) << row.profile;
    // Two more frames give a reward that trails the close a chance to show up before the check.
    world.Frames(2);
    EXPECT_EQ(rewarded, row.rewarded) << row.profile;
  }
}

// The two loads draw the entries in order, so the first ad refuses to show and the second can
// expire. Both report through the same `failures` list and `opened` flag.
TEST_F(MobileAdsSandboxTest, AShowThatFailsOrAnExpiredAdRaisesShowFailedOnly) {
  Profile(R"({"Interstitial": [{"after": 0, "show": "fail", "show_error": "busy"},
                               {"after": 0, "expire_at": 5}]})");
  Load(FullScreenFormat::Interstitial, "i");
  Await(0);
  Load(FullScreenFormat::Interstitial, "i");
  Await(1);
  std::vector<std::string> failures;
  bool opened = false;
  for (auto& r : results) {
    r.ad->onShowFailed += [&](const AdError& e) { failures.push_back(e.message); };
    r.ad->onOpened += [&] { opened = true; };
  }
  results[0].ad->Show();
  EXPECT_FALSE(sdk.IsAdShowing());
  world.Frames(1);
  EXPECT_TRUE(results[1].ad->CanShowAd());
  // Adds 5 seconds to the frames already run since the load, which takes the second ad past its
  // limit; just before this it could still be shown.
  world.Advance(5);
  EXPECT_FALSE(results[1].ad->CanShowAd()) << "past expire_at";
  results[1].ad->Show();
  world.Frames(1);
  EXPECT_EQ(failures, (std::vector<std::string>{"busy", "The ad has expired."}));
  EXPECT_FALSE(opened);
}

// Show and Destroy happen with no frame between them, so the pending opened event has to be
// dropped. Advancing 3 seconds passes the 2 the ad would have stayed, so a late close would be
// noticed too.
TEST_F(MobileAdsSandboxTest, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
  Profile(R"({"Interstitial": {"after": 0, "on_screen": 2}})");
  Load(FullScreenFormat::Interstitial, "i");
  Await(0);
  FullScreenAdPtr ad = results[0].ad;
  int events = 0;
  ad->onClosed += [&] { ++events; };
  ad->onOpened += [&] { ++events; };
  ad->Show();
  ad->Destroy();
  world.Advance(3);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(ad->GetResponseInfo().has_value());
  EXPECT_FALSE(sdk.IsAdShowing());
  EXPECT_EQ(engine::ui::FindByPath("AdmobAdOverlay"), nullptr);
}

TEST_F(MobileAdsSandboxTest, ABannerLoadsShowsItsImpressionIsPaidAndAsksForCollapsible) {
  Profile(R"({"Banner": [{"after": 0.5, "click_at": 1}, {"fill": false, "after": 0}]})");
  BannerViewPtr view = sdk.CreateBanner("banner", AdSize::Banner(), AdPosition::Bottom);
  // A density of 160 dpi makes one dp one pixel, so the 50 dp banner is 50 pixels high.
  EXPECT_FLOAT_EQ(view->HeightInPixels(), 50);
  int loaded = 0, impressions = 0, clicks = 0;
  std::optional<AdValue> paid;
  std::optional<AdError> failed;
  view->onLoaded += [&] { ++loaded; };
  view->onImpression += [&] { ++impressions; };
  view->onClicked += [&] { ++clicks; };
  view->onPaid += [&](const AdValue& v) { paid = v; };
  view->onLoadFailed += [&](const AdError& e) { failed = e; };
  AdRequest request;
  request.AddExtra("npa", "0");
  request.AddExtra("collapsible", "bottom");
  request.AddExtra("collapsible_request_id", "0c7e8d6a-2f1b-4c55-9a0e-8f3d2b1a4c6e");
  view->LoadAd(request);
  // The load is due at 0.5: nothing has come after 0.45, and the ad is there after 0.45 + 0.1 =
  // 0.55.
  world.Advance(0.45);
  EXPECT_EQ(loaded, 0);
  world.Advance(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(view->IsCollapsible());
  world.Frames(1);
  EXPECT_EQ(impressions, 1);
  ASSERT_TRUE(paid.has_value());
  // The profile names no payment, so this is the default: 1000 micros, or 0.001 of the currency.
  EXPECT_EQ(paid->valueMicros, 1000);
  EXPECT_EQ(paid->currencyCode, "USD");
  world.Advance(1.1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Last("banner_load")->params.back().name, "collapsible_request_id");

  view->Hide();
  view->Show();
  world.Frames(2);
  EXPECT_EQ(impressions, 1) << "showing the same ad again is no new impression";

  // Draws the second entry, which fails with a delay of 0, and this request carries no collapsible
  // extra.
  view->LoadAd(AdRequest{});
  world.Frames(1);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->code, 3);
  EXPECT_FALSE(view->IsCollapsible());

  view->Destroy();
  view->LoadAd(AdRequest{});
  world.Advance(1);
  EXPECT_EQ(loaded, 1) << "a destroyed view loads nothing";
}

// Loading and the impression are separate: a hidden view still loads its ad, but the impression
// waits until Show.
TEST_F(MobileAdsSandboxTest, AHiddenBannerRecordsNoImpressionUntilShownAndRefreshesWhenAsked) {
  Profile(R"({"banner_refresh": 10, "Banner": {"after": 0}})");
  BannerViewPtr view = sdk.CreateBanner("banner", AdSize::Banner(), AdPosition::Top);
  int impressions = 0, loads = 0;
  view->onImpression += [&] { ++impressions; };
  view->onLoaded += [&] { ++loads; };
  view->Hide();
  view->LoadAd(AdRequest{});
  world.Frames(3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(impressions, 0);
  view->Show();
  world.Frames(2);
  EXPECT_EQ(impressions, 1);
  // Goes 0.1 seconds past the 10-second interval, about six frames, which leaves room for the
  // reload and its new impression.
  world.Advance(10.1);
  EXPECT_EQ(loads, 2) << "a shown banner reloads every banner_refresh seconds";
  EXPECT_EQ(impressions, 2);
}

TEST_F(MobileAdsSandboxTest, BannerSizesFollowTheScreen) {
  EXPECT_EQ(AdSize::AnchoredAdaptive().widthDp, 540);  // the default 540 px screen at 160 dpi
  EXPECT_EQ(AdSize::AnchoredAdaptive().heightDp, 81);
  EXPECT_EQ(AdSize::AnchoredAdaptive(320).heightDp, 50);
  EXPECT_EQ(AdSize::SmartBanner().heightDp, 90);
  EXPECT_FLOAT_EQ(AdSize::MediumRectangle().HeightInPixels(), 250);
}

// The answer is due at 1.5, so it is missing after 1.4 and present after 1.6. The configuration
// set in between is logged before "initialized", which shows that it does not wait for start-up.
TEST_F(MobileAdsSandboxTest, StartUpAnswersAfterReadyAfterAndEachCallIsRecorded) {
  Profile(R"({"ready_after": 1.5})");
  std::optional<InitializationStatus> status;
  sdk.Initialize([&](const InitializationStatus& s) { status = s; });
  RequestConfiguration config;
  config.maxAdContentRating = MaxAdContentRating::G;
  config.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
  config.testDeviceIds = {"ABCDEF0123456789"};
  sdk.SetRequestConfiguration(config);
  world.Advance(1.4);
  EXPECT_FALSE(status.has_value());
  world.Advance(0.2);
  ASSERT_TRUE(status.has_value());
  ASSERT_EQ(status->size(), 1u);
  EXPECT_EQ(status->front().state, AdapterState::Ready);
  EXPECT_TRUE(sdk.initialized());
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"initialize", "request_configuration", "initialized"}));
  const EventLogEntry* recorded = Last("request_configuration");
  EXPECT_EQ(*recorded->Param("max_ad_content_rating"), EventValue("G"));
  EXPECT_EQ(*recorded->Param("test_device_ids"), EventValue(std::int64_t{1}))
      << "device ids are counted, never written out";
}

// Each row starts from a reset, since consent status outlasts a profile change. The offline row
// must end as Unknown even though the row before it reached Required.
TEST_F(MobileAdsSandboxTest, ConsentFollowsTheProfileAndTheFormAnswers) {
  struct Row {
    const char* profile;
    bool online;
    bool updateFails;
    ConsentStatus afterUpdate;
    bool formAvailable;
  };
  const Row table[] = {
      {R"({"consent": "not_required"})", true, false, ConsentStatus::NotRequired, false},
      {R"({"consent": "required"})", true, false, ConsentStatus::Required, true},
      {R"({"consent": "required"})", false, true, ConsentStatus::Unknown, false},
  };
  for (const Row& row : table) {
    Profile(row.profile);
    sdk.ResetConsent();
    SetOnline(row.online);
    // The outer optional says whether the callback ran and the inner one whether it carried an
    // error, so a success is an outer value holding an empty inner one.
    std::optional<std::optional<FormError>> answer;
    sdk.UpdateConsentInfo({}, [&](const std::optional<FormError>& e) { answer = e; });
    EXPECT_FALSE(answer.has_value());
    world.Frames(1);
    ASSERT_TRUE(answer.has_value()) << row.profile;
    EXPECT_EQ(answer->has_value(), row.updateFails) << row.profile;
    EXPECT_EQ(sdk.consentStatus(), row.afterUpdate) << row.profile;
    EXPECT_EQ(sdk.IsConsentFormAvailable(), row.formAvailable) << row.profile;
  }
  // The last row left the network off, and the update below would fail without this.
  SetOnline(true);

  // A required form shows, answers the profile's answer after a second of real time while
  // the game is paused, and the status is then Obtained.
  Profile(R"({"consent": "required", "answer": "deny"})");
  sdk.ResetConsent();
  sdk.UpdateConsentInfo({}, {});
  world.Frames(1);
  ConsentFormPtr form;
  sdk.LoadConsentForm([&](ConsentFormPtr f, const std::optional<FormError>&) { form = f; });
  world.Frames(1);
  ASSERT_NE(form, nullptr);
  // Time scale is global state. It is stopped to show that the form runs on real time, and set
  // back before the remaining checks so that later code does not start paused.
  engine::Time::SetTimeScale(0);
  int dismissed = 0;
  form->Show([&](const std::optional<FormError>& e) {
    EXPECT_FALSE(e.has_value());
    ++dismissed;
  });
  EXPECT_TRUE(sdk.IsConsentFormShowing());
  EXPECT_NE(engine::ui::FindByPath("AdmobConsentForm/Panel/BtnAccept"), nullptr);
  // The answer is due after 1 second: 0.9 is too soon, and 0.9 + 0.2 = 1.1 is past it.
  world.Advance(0.9);
  EXPECT_EQ(dismissed, 0);
  world.Advance(0.2);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(sdk.consentAnswer(), ConsentAnswer::Deny);
  EXPECT_EQ(sdk.consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(*Last("consent_form_dismissed")->Param("answer"), EventValue("deny"));

  // A tap answers at once; a used form cannot be shown again.
  ConsentFormPtr second;
  sdk.LoadConsentForm([&](ConsentFormPtr f, const std::optional<FormError>&) { second = f; });
  world.Frames(1);
  ASSERT_NE(second, nullptr);
  // An empty callback is accepted; the answer is read from the sandbox instead.
  second->Show({});
  sdk.AnswerConsentForm(ConsentAnswer::Accept);
  world.Frames(1);
  EXPECT_EQ(sdk.consentAnswer(), ConsentAnswer::Accept);
  std::optional<FormError> reused;
  second->Show([&](const std::optional<FormError>& e) { reused = e; });
  world.Frames(1);
  EXPECT_TRUE(reused.has_value());
}

// The ad and both flags are declared outside the block because the ad and the callbacks refer to
// them after the sandbox has gone.
TEST_F(MobileAdsSandboxTest, AnAdThatOutlivesItsSandboxGoesQuiet) {
  FullScreenAdPtr ad;
  bool secondAnswered = false;
  {
    Sandbox shortLived;
    ASSERT_TRUE(shortLived.SetProfile(json::parse(R"({"Interstitial": {"after": 0.5}})")));
    shortLived.LoadInterstitial(
        "i", {}, [&](FullScreenAdPtr a, const std::optional<AdError>&) { ad = std::move(a); });
    world.Advance(0.6);
    ASSERT_NE(ad, nullptr);
    // This request is still waiting for its 0.5 seconds when the block ends and destroys the
    // sandbox, so its callback must not run.
    shortLived.LoadInterstitial(
        "i", {}, [&](FullScreenAdPtr, const std::optional<AdError>&) { secondAnswered = true; });
  }
  bool opened = false;
  ad->onOpened += [&] { opened = true; };
  ad->Show();
  // One second is longer than the pending load's delay and the single frame an opening takes, so
  // either would have been heard by now.
  world.Advance(1);
  EXPECT_FALSE(secondAnswered);
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace sdk::mobile_ads
