// Sessions and active days across launches on one data folder, the launch's opening events,
// and the activity record surviving a launch that is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "tests/toolkit/analytics/boot_fixture.h"

namespace KobuToolKit::testing {
namespace {

class UserActivityTest : public BootFixture {
 protected:
  // The opening entries Firebase received: events by name, properties as "name=value".
  std::vector<std::string> FirebaseOpening() const {
    std::vector<std::string> out;
    // Reading the entries without a kind keeps events and properties in one list, so the
    // expectations can check their order relative to each other.
    for (const sdk::EventLogEntry& e : events->Entries(sdk::kServiceFirebase)) {
      if (e.kind == sdk::kKindEvent) out.push_back(e.name);
      if (e.kind == sdk::kKindUserProperty) {
        out.push_back(e.name + "=" + std::get<std::string>(*e.Param("value")));
      }
    }
    return out;
  }
};

TEST_F(UserActivityTest, TheFirstLaunchSendsTheOpeningEventsInOrder) {
  KobuFirebase& booted = LaunchAndSettle();
  EXPECT_TRUE(booted.IsUserFirstOpen);
  EXPECT_TRUE(booted.IsUserActiveDayChange);
  // Sessions count from 1 but active days from 0, and a first launch still reports a day change.
  EXPECT_EQ(booted.userActiveData->UserActiveSession, 1);
  EXPECT_EQ(booted.userActiveData->UserActiveDay, 0);

  // campaign_day_0 is attempted but 0 is in no milestone list.
  EXPECT_EQ(FirebaseOpening(),
            (std::vector<std::string>{"loading_start", "campaign_first_open", "campaign_session_1",
                                      "general_user_active", "day_count=day_0",
                                      "session_count=session_1"}));
  // Index 3 is general_user_active, behind loading_start, campaign_first_open and
  // campaign_session_1. User properties are filtered out by the kind and do not shift it.
  const auto active = events->Entries(sdk::kServiceFirebase, sdk::kKindEvent)[3];
  ASSERT_EQ(active.params.size(), 2u);
  EXPECT_EQ(active.params[0].name, "day");
  EXPECT_EQ(active.params[0].value, sdk::EventValue(std::int64_t{0}));
  EXPECT_EQ(active.params[1].name, "session");
  EXPECT_EQ(active.params[1].value, sdk::EventValue(std::int64_t{1}));
}

TEST_F(UserActivityTest, LaterLaunchesCountSessionsAndOnlyNewCalendarDays) {
  LaunchAndSettle();

  KobuFirebase* second = &LaunchAndSettle();
  // The date has not moved since the first launch, so the session rises to 2 while the day stays 0
  // and neither campaign_day nor day_count is sent.
  EXPECT_FALSE(second->IsUserFirstOpen);
  EXPECT_FALSE(second->IsUserActiveDayChange);
  EXPECT_EQ(second->userActiveData->UserActiveSession, 2);
  EXPECT_EQ(second->userActiveData->UserActiveDay, 0);
  EXPECT_EQ(FirebaseOpening(),
            (std::vector<std::string>{"loading_start", "campaign_session_2", "general_user_active",
                                      "session_count=session_2"}));

  today = {2026, 3, 15};  // several idle days count once
  KobuFirebase* third = &LaunchAndSettle();
  EXPECT_TRUE(third->IsUserActiveDayChange);
  EXPECT_EQ(third->userActiveData->UserActiveDay, 1);
  EXPECT_EQ(FirebaseOpening(),
            (std::vector<std::string>{"loading_start", "campaign_day_1", "campaign_session_3",
                                      "general_user_active", "day_count=day_1",
                                      "session_count=session_3"}));

  today = {2026, 3, 1};  // the device clock set back
  KobuFirebase* fourth = &LaunchAndSettle();
  // A date earlier than the stored one is not a new day, but it still replaces the stored date.
  // That is why the 2nd of March below counts as new and takes the day from 1 to 2, although the
  // 15th was seen before.
  EXPECT_FALSE(fourth->IsUserActiveDayChange);
  EXPECT_EQ(fourth->userActiveData->UserActiveDay, 1);
  EXPECT_EQ(fourth->userActiveData->LastActiveDateTime.day, 1) << "the earlier date is kept";

  today = {2026, 3, 2};
  EXPECT_EQ(LaunchAndSettle().userActiveData->UserActiveDay, 2);
}

TEST_F(UserActivityTest, AStoredRecordThatCannotBeReadStartsAFreshOne) {
  // The later records are valid JSON with one flaw each: a missing date, a session held as text,
  // and the 30th of February. One bad member discards the whole record, so the session starts
  // again at 1 instead of going from 3 to 4.
  const std::vector<std::string> stored = {
      "",
      "not json",
      "[]",
      R"({"UserActiveSession": 3, "UserActiveDay": 1})",
      R"({"UserActiveSession": "3", "UserActiveDay": 1, "LastActiveDateTime": "2026-03-01T00:00:00"})",
      R"({"UserActiveSession": 3, "UserActiveDay": 1, "LastActiveDateTime": "2026-02-30T00:00:00"})"};
  for (const std::string& text : stored) {
    SCOPED_TRACE(text);
    WipeData();
    StartLaunch();
    // The record is planted after StartLaunch and before Boot, because Initialize is where it is
    // read and counted.
    engine::PlayerPrefs::SetString(KobuFirebase::kUserActiveKey, text);
    KobuFirebase& booted = Boot();
    EXPECT_TRUE(booted.IsUserFirstOpen);
    EXPECT_EQ(booted.userActiveData->UserActiveSession, 1);
  }
  WipeData();
  StartLaunch();
  // A date with a UTC offset is accepted. The stored day is the 9th and the launch is on the 10th,
  // so the session goes from 3 to 4 and the day from 1 to 2, and the date is written back without
  // an offset.
  engine::PlayerPrefs::SetString(
      KobuFirebase::kUserActiveKey,
      R"({"UserActiveSession": 3, "UserActiveDay": 1, "LastActiveDateTime": "2026-03-09T00:00:00+01:00"})");
  KobuFirebase& booted = Boot();
  EXPECT_FALSE(booted.IsUserFirstOpen);
  EXPECT_EQ(booted.userActiveData->UserActiveSession, 4);
  EXPECT_EQ(booted.userActiveData->UserActiveDay, 2);
  // No frame has run since Boot, so the new counts must already have been saved during Initialize.
  EXPECT_EQ(
      engine::PlayerPrefs::GetString(KobuFirebase::kUserActiveKey),
      R"({"LastActiveDateTime":"2026-03-10T00:00:00","UserActiveDay":2,"UserActiveSession":4})")
      << "saved as soon as it is counted";
}

TEST_F(UserActivityTest, CountsStoredAtTheirMaximumStayThere) {
  StartLaunch();
  // Both counts hold INT32_MAX and the stored date is a day old, so this launch would raise each
  // of them. One more would overflow a signed 32-bit integer.
  engine::PlayerPrefs::SetString(
      KobuFirebase::kUserActiveKey,
      R"({"UserActiveSession": 2147483647, "UserActiveDay": 2147483647, "LastActiveDateTime": "2026-03-09T00:00:00"})");
  KobuFirebase& booted = Boot();
  EXPECT_EQ(booted.userActiveData->UserActiveSession, INT32_MAX);
  EXPECT_EQ(booted.userActiveData->UserActiveDay, INT32_MAX);
  // The record is still accepted as valid and not replaced by a fresh one.
  EXPECT_FALSE(booted.IsUserFirstOpen);
}

// The launch before was killed with its fetch still on the wire: its activated values are
// there before the new fetch ends, and a stalled fetch leaves them to the service alone.
TEST_F(UserActivityTest, ValuesActivatedByTheLaunchBeforeAreThereBeforeTheNewFetchEnds) {
  SetDocument(R"({"inter_win": "False", "interval_between_interstitial": "33"})");
  // This launch activates False and 33, the values the next one must find waiting.
  LaunchAndSettle([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });
  ASSERT_TRUE(Store().IsFetchSuccess());

  // The served values change and activation is held back for 3 seconds, so anything read before
  // then must come from the earlier launch.
  SetDocument(R"({"inter_win": "True", "interval_between_interstitial": "44"})");
  StartLaunch(/*activationSeconds=*/3);
  Boot([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });
  // These are read straight after Boot with no frame in between.
  EXPECT_EQ(ServiceText("inter_win"), "False");
  EXPECT_EQ(ServiceText("interval_between_interstitial"), "33");

  ASSERT_TRUE(TickUntil([this] { return fetchDone > 0; }));
  // Settling without success still gives the store the older activated values, false and 33, and
  // not the registered default true or the newly served 44.
  EXPECT_FALSE(Store().IsFetchSuccess());
  EXPECT_FALSE(Store().GetBoolCustomConfig("inter_win"));
  EXPECT_FLOAT_EQ(Store().IntervalBetweenInterstitial, 33);
}

TEST(CampaignListTest, ParsesCommaSeparatedIntegersSkippingWhatDoesNotParse) {
  using V = std::vector<std::int32_t>;
  // Spaces around a number are accepted, while the x and the empty piece are skipped without
  // ending the parse.
  EXPECT_EQ(KobuFirebase::GetCampaignValid("1, 3,x,,8"), (V{1, 3, 8}));
  // Signs are accepted, and both the order and the repeated 3 are kept.
  EXPECT_EQ(KobuFirebase::GetCampaignValid(" -2 ,+4,3,3"), (V{-2, 4, 3, 3}));
  // A number too large for 32 bits is dropped, not clamped, and the 5 after it still counts.
  EXPECT_EQ(KobuFirebase::GetCampaignValid("99999999999,5"), (V{5}));
  EXPECT_EQ(KobuFirebase::GetCampaignValid(""), V{});
  // A piece must be an integer as a whole: no 1 is taken from 1.5 and no 2 from 2e1.
  EXPECT_EQ(KobuFirebase::GetCampaignValid("1.5,2e1"), V{});
}

// A first launch killed after its record was saved and before "campaign_first_open" went
// out: the next launch is the second session, not a first open again, and it sends the first
// open it owes; the launch after that owes nothing.
TEST_F(UserActivityTest, AFirstLaunchKilledBeforeItsFirstOpenWentOutHasTheNextLaunchSendIt) {
  // The child runs on the forking thread alone: no server thread may exist across the fork.
  server.Stop();
  probe.Stop();
  // The pipe lets the child report that Initialize has returned, so the parent does not kill it
  // too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    StartLaunch();
    // Initialize is called directly and no frame is run, which leaves the record saved and the
    // opening events unsent.
    KobuFirebase::Instance()->Initialize();
    const char byte = 1;
    // On a failed write, _exit leaves at once, so the child does not run the destructors and exit
    // handlers it inherited from the test process.
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    while (true) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own write end, so if the child dies early this read returns 0
  // instead of blocking forever.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never initialised";
  ::close(ready[0]);
  // SIGKILL cannot be caught, so the child gets no chance to save or send anything on its way out.
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  // Waiting reaps the child and gives its status, which tells a death by the signal from an exit
  // through _exit(2).
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(probe.Start());
  // The address is read after the probe has started again, so the connection check is pointed at
  // the running instance.
  KobuCommonConfig::OverrideDomainsCheckInternet({probe.ProbeUrl()});

  KobuFirebase& booted = LaunchAndSettle();
  // The owed event depends on something other than this flag, which is already false in the second
  // session.
  EXPECT_FALSE(booted.IsUserFirstOpen);
  EXPECT_EQ(booted.userActiveData->UserActiveSession, 2);
  EXPECT_EQ(FirebaseOpening(),
            (std::vector<std::string>{"loading_start", "campaign_first_open", "campaign_session_2",
                                      "general_user_active", "day_count=day_0",
                                      "session_count=session_2"}))
      << "the owed first open, in its place among the opening events";

  LaunchAndSettle();
  const std::vector<std::string> third = FirebaseOpening();
  // A count is used because the other opening events of the third launch are of no interest here.
  EXPECT_EQ(std::count(third.begin(), third.end(), "campaign_first_open"), 0) << "sent once";
}

}  // namespace
}  // namespace KobuToolKit::testing
