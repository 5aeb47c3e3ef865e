// What the analytics hub sends: names, parameters in order and their kinds, milestone
// campaigns at their thresholds, and nothing while analytics is off.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/toolkit/analytics/boot_fixture.h"
#include "tests/toolkit/analytics/event_checks.h"
#include "toolkit/common/kobu_data.h"

namespace KobuToolKit::testing {
namespace {

// Drives the analytics hub and the level tracker after a settled launch and compares what the
// event log recorded for Firebase, including order and parameter types. The launch's own events
// are cleared first, so the lists hold only what a test caused. Counters and first-time marks live
// on between calls within a test, so the order of calls decides which milestones and TRUE or FALSE
// values are expected.
class AnalyticsEventsTest : public BootFixture {
 protected:
  // Launching sends events of its own. Without the clear, the exact list comparisons would include
  // them.
  void SetUp() override {
    LaunchAndSettle();
    events->Clear();
  }
  // Takes events only. User properties are logged under another kind and have to be asked for
  // separately.
  std::vector<sdk::EventLogEntry> Firebase() const {
    return events->Entries(sdk::kServiceFirebase, sdk::kKindEvent);
  }
};

TEST_F(AnalyticsEventsTest, AdEventsOfEveryFormatCarryTheAdParametersInOrder) {
  const std::vector<std::pair<AdsTrackingEvent, std::string>> formats = {
      {AdsTrackingEvent::ad_open, "ad_open"},     {AdsTrackingEvent::ad_banner, "ad_banner"},
      {AdsTrackingEvent::ad_inter, "ad_inter"},   {AdsTrackingEvent::ad_reward, "ad_reward"},
      {AdsTrackingEvent::ad_native, "ad_native"}, {AdsTrackingEvent::ad_mrec, "ad_mrec"}};
  // One data object serves all six formats. Its action becomes the end of the event name, so
  // ad_open with "closed" is sent as ad_open_closed.
  AdEventData data;
  data.AdPlatForm = "AppLovin";
  data.AdPlacement = "level_complete";
  data.AdSource = "Mintegral";
  data.AdUnitName = "unit-1";
  data.AdDuration = 15250;
  data.AdDistance = 61000;
  data.AdAction = "closed";
  data.AdShowResult = "Co_Eligible";
  std::vector<Expected> expected;
  // The first-time mark belongs to the full event name, so all six events say TRUE although they
  // follow each other. Texts left unset, such as the error message and the note, are still sent to
  // Firebase as empty strings.
  for (const auto& [format, name] : formats) {
    Hub().ADSEvent(format, data);
    expected.push_back(
        {name + "_closed",
         {T("ad_platform", "AppLovin"), T("ad_placement", "level_complete"),
          T("ad_source", "Mintegral"), T("ad_unit_name", "unit-1"), T("ad_error_message", ""),
          I("ad_duration", 15250), T("ad_first", "TRUE"), T("internet_status", "TRUE"),
          T("show_result", "Co_Eligible"), I("ad_distance", 61000), T("note", "")}});
  }
  ExpectEntries(Firebase(), expected);

  events->Clear();
  // ad_inter_closed went out once in the loop, so this repeat has to say FALSE.
  Hub().ADSEvent(AdsTrackingEvent::ad_inter, data);
  ASSERT_EQ(Firebase().size(), 1u);
  EXPECT_EQ(*Firebase()[0].Param("ad_first"), sdk::EventValue(std::string("FALSE")))
      << "the second event of that name";
}

TEST_F(AnalyticsEventsTest, PaidImpressionsAreNamedByNetworkAndAppLovinOnesAreSentTwice) {
  // Builds the parameters shared by all the expected impressions. Only the platform and source
  // differ, and the platform is the spelling that is sent, not the one passed in: "AppLovin"
  // becomes "Applovin" and "IronSource" becomes "ironSource".
  const auto params = [](const char* platform, const char* source) {
    return sdk::EventParams{T("ad_platform", platform), T("ad_source", source),
                            T("ad_unit_name", "u"),     T("ad_format", "Interstitial"),
                            D("value", 0.0125),         T("currency", "USD")};
  };
  // The amount is passed twice, as 0.0125 and in millionths as 12500. Only the first appears among
  // the parameters.
  Hub().LogAdImpression("AppLovin", "Interstitial", "APPLOVIN_EXCHANGE", "u", 0.0125, 12500, "USD");
  Hub().LogAdImpression("Admob", "Interstitial", "admob", "u", 0.0125, 12500, "USD");
  Hub().LogAdImpression("IronSource", "Interstitial", "iron", "u", 0.0125, 12500, "USD");
  Hub().LogAdImpression("Other", "Interstitial", "x", "u", 0.0125, 12500, "USD");
  // Four calls give six events. AppLovin and IronSource each send their own event and then the
  // general ad_impression, Admob sends only its own, and an unknown platform sends only the
  // general one with an empty platform text.
  ExpectEntries(Firebase(), {{"ad_impression_max", params("Applovin", "APPLOVIN_EXCHANGE")},
                             {"ad_impression", params("Applovin", "APPLOVIN_EXCHANGE")},
                             {"ad_impression_admob", params("Admob", "admob")},
                             {"ad_impression_iron", params("ironSource", "iron")},
                             {"ad_impression", params("ironSource", "iron")},
                             {"ad_impression", params("", "x")}});
}

TEST_F(AnalyticsEventsTest, TheGamesCustomLevelEventsReachFirebaseAsTexts) {
  KobuLevelTracking& tracker = Tracker();
  // The tracker updates its state and then runs the callback, so the getters read inside it
  // already describe level 7. The event itself is sent by the callback.
  tracker.LogCustomLevelStart(7, LevelTrackingMode::easy, 250, -1, [&] {
    Hub().LogEvent("level_start", ObjectParams{{"level_name", tracker.levelName()},
                                               {"level_id", 7},
                                               {"level_mode", tracker.levelMode()},
                                               {"resource_amount", 250},
                                               {"is_first_time", tracker.isFirstTimeStart()}});
  });
  // The 2.5 seconds played here are reported as a play_time of 2, in whole seconds.
  TickFor(2.5);
  // Counted between start and end, so the end callback reads one interstitial and 0.5 of revenue
  // while the other formats stay at 0.
  tracker.interShow(1);
  tracker.revenueInLevel(0.5);
  tracker.LogCustomLevelEnd(LevelTrackingResult::win, [&] {
    Hub().LogEvent("level_end", ObjectParams{{"level_name", tracker.levelName()},
                                             {"level_id", 7},
                                             {"level_mode", tracker.levelMode()},
                                             {"resource_amount", 300},
                                             {"result", tracker.result()},
                                             {"is_first_time", tracker.isFirstTimeEnd()},
                                             {"is_win", tracker.isWin()},
                                             {"play_time", tracker.playTime()},
                                             {"inter_show", tracker.interShow()},
                                             {"video_reward", tracker.videoReward()},
                                             {"banner_show", tracker.bannerShow()},
                                             {"native_show", tracker.nativeShow()},
                                             {"mrec_show", tracker.mrecShow()},
                                             {"aoa_show", tracker.aoaShow()},
                                             {"revenue_in_level", tracker.revenueInLevel()}});
  });
  // Values given as ObjectParams reach Firebase as texts whatever their type: 250 becomes "250", a
  // true flag "True" and the revenue "0.5".
  ExpectEntries(Firebase(),
                {{"level_start",
                  {T("level_name", "level_7"), T("level_id", "7"), T("level_mode", "easy"),
                   T("resource_amount", "250"), T("is_first_time", "True")}},
                 {"level_end",
                  {T("level_name", "level_7"), T("level_id", "7"), T("level_mode", "easy"),
                   T("resource_amount", "300"), T("result", "1"), T("is_first_time", "True"),
                   T("is_win", "0"), T("play_time", "2"), T("inter_show", "1"),
                   T("video_reward", "0"), T("banner_show", "0"), T("native_show", "0"),
                   T("mrec_show", "0"), T("aoa_show", "0"), T("revenue_in_level", "0.5")}}});
}

TEST_F(AnalyticsEventsTest, MilestonesAreSentAtTheirThresholdsOnly) {
  // Of 21 completions only numbers 1, 3, 8, 10, 15 and 20 send an event. The last call goes past
  // the final milestone reached here, to show that it is counted silently.
  for (int i = 0; i < 21; ++i) Hub().CampaignLevelComplete();
  ExpectEntries(Firebase(), {{"campaign_level_complete_1", {I("day", 0), I("session", 1)}},
                             {"campaign_level_complete_3", {I("day", 0), I("session", 1)}},
                             {"campaign_level_complete_8", {I("day", 0), I("session", 1)}},
                             {"campaign_level_complete_10", {I("day", 0), I("session", 1)}},
                             {"campaign_level_complete_15", {I("day", 0), I("session", 1)}},
                             {"campaign_level_complete_20", {I("day", 0), I("session", 1)}}});
  EXPECT_EQ(KobuData::totalLevelcompleted(), 21);

  // Interstitials and videos have a counter each, and the total is their sum. The second
  // interstitial sends only the total's 3, and the third only its own 3, since neither 2 nor a
  // total of 4 is a milestone. When both are due, the total is sent first.
  events->Clear();
  Hub().CampaignAdInterView();  // inter 1, total 1
  Hub().CampaignAdVideoView();  // video 1, total 2
  Hub().CampaignAdInterView();  // inter 2, total 3
  Hub().CampaignAdInterView();  // inter 3, total 4
  std::vector<std::string> names;
  for (const auto& e : Firebase()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"campaign_ad_total_view_1", "campaign_ad_inter_view_1",
                                             "campaign_ad_video_view_1", "campaign_ad_total_view_3",
                                             "campaign_ad_inter_view_3"}));
}

// Adding one to INT_MAX would overflow a signed int, which is undefined behaviour in C++. The same
// goes for the sum of the two ad counters, which here would be twice the maximum.
TEST_F(AnalyticsEventsTest, CountersStoredAtTheirMaximumStayThereAndSendNothing) {
  KobuData::totalLevelcompleted(INT_MAX);
  KobuData::totalAdInterView(INT_MAX);
  KobuData::totalAdVideoView(INT_MAX);
  Hub().CampaignLevelComplete();
  Hub().CampaignAdInterView();
  Hub().CampaignAdVideoView();
  EXPECT_EQ(KobuData::totalLevelcompleted(), INT_MAX);
  EXPECT_EQ(KobuData::totalAdInterView(), INT_MAX);
  EXPECT_EQ(KobuData::totalAdVideoView(), INT_MAX);
  EXPECT_TRUE(Firebase().empty()) << "no milestone lists the maximum";
}

TEST_F(AnalyticsEventsTest, WithAnalyticsOffNothingIsSentButTheCountersStillCount) {
  // The switch stops sending, not counting. The calls below cover campaigns, plain events, ad
  // events, impressions, user properties and level tracking.
  Hub().EnableAnalytics = false;
  Hub().CampaignAdInterView();
  Hub().CampaignAdVideoView();
  Hub().CampaignLevelComplete();
  Hub().LogEvent("skip_click", "level_name", "level_2");
  Hub().ADSEvent(AdsTrackingEvent::ad_inter, AdEventData{});
  Hub().LogAdImpression("AppLovin", "Rewarded", "m", "u", 0.1, 100000, "USD");
  Hub().SetPropertyLevel(2);
  Tracker().LogLevelStart(2, LevelTrackingMode::easy, 10, -1);
  Tracker().LogLevelEnd(LevelTrackingResult::win);
  // Looks at the entries of every service and kind, so a user property or an event for another
  // service would fail here too.
  EXPECT_TRUE(events->entries().empty());
  EXPECT_EQ(KobuData::totalAdInterView(), 1);
  EXPECT_EQ(KobuData::totalAdVideoView(), 1);
  EXPECT_EQ(KobuData::totalLevelcompleted(), 1);

  // Milestones passed while sending was off are not made up for later. The two silent views count
  // towards the total, so the next one brings it to 3 and only that event appears.
  Hub().EnableAnalytics = true;
  Hub().CampaignAdInterView();  // inter 2, total 3
  std::vector<std::string> names;
  for (const auto& e : Firebase()) names.push_back(e.name);
  EXPECT_EQ(names, std::vector<std::string>{"campaign_ad_total_view_3"});
}

TEST_F(AnalyticsEventsTest, TheGenericAndNamedOperationsKeepTheirParameterKinds) {
  // This second becomes part of the loading time that LoadingEnd reports at the end of the test.
  TickFor(1);
  Hub().LogEvent("skip_click", "level_name", "level_4");
  Hub().LogEvent("e_int", "count", 5);
  Hub().LogEvent("e_double", "ratio", 0.25);
  // The pairs must arrive in the order given, b before a, not sorted by name.
  Hub().LogEvent("e_texts", StringParams{{"b", "2"}, {"a", "1"}});
  // Single values keep their type, as e_int and e_double show, but a list of mixed objects is
  // turned into texts, so 5 arrives as "5" and true as "True".
  Hub().LogEvent("e_objects", ObjectParams{{"n", 5}, {"x", 2.5}, {"on", true}, {"t", "x"}});
  // This one never reaches Firebase, which is why the twelve calls leave eleven events.
  Hub().LogObjectParamEvent("only_adjust", ObjectParams{{"n", 1}});
  Hub().SettingSound(true);
  Hub().RateSubmit(4);
  Hub().SpendVirtualCurrency(120, "cash", "bow_3");
  // Sent twice with the same checkpoint: the first is marked TRUE and the repeat FALSE.
  Hub().FunnelUser("tutorial");
  Hub().FunnelUser("tutorial");
  Hub().TutorialStep(2);
  const auto all = Firebase();
  ASSERT_EQ(all.size(), 11u);
  // The first ten events are compared whole. Of the eleventh, the tutorial step, only the name is
  // checked, with the step number built into it.
  ExpectEntries({all.begin(), all.begin() + 10},
                {{"skip_click", {T("level_name", "level_4")}},
                 {"e_int", {I("count", 5)}},
                 {"e_double", {D("ratio", 0.25)}},
                 {"e_texts", {T("b", "2"), T("a", "1")}},
                 {"e_objects", {T("n", "5"), T("x", "2.5"), T("on", "True"), T("t", "x")}},
                 {"setting_sound", {I("value", 1)}},
                 {"rate_submit", {I("rate_star", 4)}},
                 {"spend_virtual_currency",
                  {I("day", 0), I("session", 1), I("value", 120),
                   T("virtual_currency_name", "cash"), T("item_name", "bow_3")}},
                 {"funnel_user", {T("checkpoint", "tutorial"), T("is_first_time", "TRUE")}},
                 {"funnel_user", {T("checkpoint", "tutorial"), T("is_first_time", "FALSE")}}});
  EXPECT_EQ(all[10].name, "tutorial_step_2");

  events->Clear();
  Hub().LoadingEnd();
  const auto loading = Firebase();
  ASSERT_EQ(loading.size(), 1u);
  // get_if gives null both when the parameter is absent and when it holds another type, so the
  // assertion below covers both before the value is read.
  const auto* loadingTime = std::get_if<double>(loading[0].Param("loading_time"));
  ASSERT_NE(loadingTime, nullptr) << "a floating-point parameter";
  EXPECT_GT(*loadingTime, 1.0);
}

TEST_F(AnalyticsEventsTest, UserPropertiesUseTheMemberNames) {
  Hub().SetPropertyLevel(3);
  Hub().SetPropertyMode(LevelTrackingMode::hardcode);
  Hub().SetPropertyUserActive();  // day and session already sent at start-up
  const auto properties = events->Entries(sdk::kServiceFirebase, sdk::kKindUserProperty);
  // Exactly two properties are expected, so the repeated day and session must have been held back
  // as unchanged. The level is sent as level_3 and the mode as the name of its enum member.
  ExpectEntries(properties,
                {{"up_level", {T("value", "level_3")}}, {"up_mode", {T("value", "hardcode")}}});
}

}  // namespace
}  // namespace KobuToolKit::testing
