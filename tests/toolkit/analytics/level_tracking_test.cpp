// The level tracker's standard events: flags worked out once per level name and mode,
// resource amounts, play time and ad counts, and the record's reset.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/toolkit/analytics/boot_fixture.h"
#include "tests/toolkit/analytics/event_checks.h"

namespace KobuToolKit::testing {
namespace {

class LevelTrackingTest : public BootFixture {
 protected:
  // The launch's opening events are cleared, so entry 0 in each test is the first event the
  // tracker itself sends.
  void SetUp() override {
    LaunchAndSettle();
    events->Clear();
  }
  std::vector<sdk::EventLogEntry> Firebase() const {
    return events->Entries(sdk::kServiceFirebase, sdk::kKindEvent);
  }
  // An entry past the end and a parameter that was not sent both give the text "<absent>". A test
  // can therefore assert absence by comparison, and a short log shows up as a failed expectation
  // instead of a bad index.
  sdk::EventValue Param(std::size_t entry, const char* name) const {
    const auto all = Firebase();
    if (entry >= all.size() || !all[entry].Param(name)) return std::string("<absent>");
    return *all[entry].Param(name);
  }
};

TEST_F(LevelTrackingTest, StartAndEndCarryTheToolkitsParameterSet) {
  // With these starting amounts the end event must report 100 + 30 - 10 = 120 for the first
  // resource and 5 + 2 - 0 = 7 for the second.
  Tracker().LogLevelStart(3, LevelTrackingMode::easy, 100, 5);
  // Two and a half seconds of play are reported as play_time 2, because the fraction is dropped.
  TickFor(2.5);
  Tracker().resourceIn(30);
  Tracker().resourceOut(10);
  Tracker().resourceInType2(2);
  // The setter takes the new total, not an increment, so each ad shown is counted by reading the
  // value and writing it back plus one.
  Tracker().interShow(Tracker().interShow() + 1);
  Tracker().interShow(Tracker().interShow() + 1);
  Tracker().revenueInLevel(0.75);
  // This result is sent as 3 and leaves is_win at 0 in the expected entry.
  Tracker().LogLevelEnd(LevelTrackingResult::three_star);

  ExpectEntries(
      Firebase(),
      {{"level_start",
        {T("level_name", "level_3"), T("level_mode", "easy"), I("resource_amount", 100),
         I("resource_amount_type_2", 5), T("is_first_time", "True")}},
       {"level_end",
        {T("level_name", "level_3"), T("level_mode", "easy"), I("resource_amount", 120),
         I("resource_in", 30), I("resource_out", 10), I("resource_amount_type_2", 7),
         I("resource_in_type_2", 2), I("resource_out_type_2", 0), I("result", 3),
         T("is_first_time", "True"), I("is_win", 0), I("play_time", 2), I("inter_show", 2),
         I("video_reward", 0), I("banner_show", 0), I("native_show", 0), I("mrec_show", 0),
         I("aoa_show", 0), D("revenue_in_level", 0.75)}}});
  EXPECT_EQ(Tracker().interShow(), 0) << "the record is reset after the end";
}

TEST_F(LevelTrackingTest, FlagsAreTrueOnlyTheFirstTimeAndRepeatWinsCountFromTheSecondWin) {
  // Each play logs two entries, so play i has its start at 2 * i and its end at 2 * i + 1. Both
  // amounts are -1, which marks them as untracked.
  const auto play = [this](int level, LevelTrackingMode mode, LevelTrackingResult result) {
    Tracker().LogLevelStart(level, mode, -1, -1);
    Tracker().LogLevelEnd(result);
  };
  // The opening loss already uses up the first-time flag for level 3 on easy. The first win then
  // reports is_win 0, the second reports 1, and the loss after it goes back to 0. Level 3 on hard
  // has a history of its own, so its first win is a first time again and not a repeat.
  play(3, LevelTrackingMode::easy, LevelTrackingResult::lose);
  play(3, LevelTrackingMode::easy, LevelTrackingResult::win);
  play(3, LevelTrackingMode::easy, LevelTrackingResult::win);
  play(3, LevelTrackingMode::easy, LevelTrackingResult::lose);
  play(3, LevelTrackingMode::hard, LevelTrackingResult::win);

  struct Row {
    const char* startFirst;
    const char* endFirst;
    std::int64_t isWin;
  };
  const std::vector<Row> rows = {{"True", "True", 0},
                                 {"False", "False", 0},
                                 {"False", "False", 1},
                                 {"False", "False", 0},
                                 {"True", "True", 0}};
  // Five plays must give ten entries before the loop pairs them up by index.
  ASSERT_EQ(Firebase().size(), rows.size() * 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("play " + std::to_string(i + 1));
    EXPECT_EQ(Param(2 * i, "is_first_time"), sdk::EventValue(std::string(rows[i].startFirst)));
    EXPECT_EQ(Param(2 * i + 1, "is_first_time"), sdk::EventValue(std::string(rows[i].endFirst)));
    EXPECT_EQ(Param(2 * i + 1, "is_win"), sdk::EventValue(rows[i].isWin));
  }
  // Untracked amounts leave every resource parameter out.
  EXPECT_EQ(Param(0, "resource_amount"), sdk::EventValue(std::string("<absent>")));
  EXPECT_EQ(Param(1, "resource_in"), sdk::EventValue(std::string("<absent>")));
  EXPECT_EQ(Param(1, "resource_amount_type_2"), sdk::EventValue(std::string("<absent>")));
}

TEST_F(LevelTrackingTest, AdCountsBetweenLevelsAreDroppedByTheNextStart) {
  // An amount of 0 is a real, tracked amount, unlike the -1 given for the second resource.
  Tracker().LogLevelStart(1, LevelTrackingMode::normal, 0, -1);
  Tracker().LogLevelEnd(LevelTrackingResult::win);
  Tracker().interShow(4);  // an interstitial after the end goes into the collecting record
  Tracker().LogLevelStart(2, LevelTrackingMode::normal, 0, -1);
  Tracker().LogLevelEnd(LevelTrackingResult::win);
  // Entry 3 is the end of level 2, after start 1, end 1 and start 2. The 4 written between the
  // levels must not show up in it.
  EXPECT_EQ(Param(3, "inter_show"), sdk::EventValue(std::int64_t{0}));
}

TEST_F(LevelTrackingTest, TheCustomWaySendsOnlyWhatItsActionSendsAndAlwaysResets) {
  Tracker().LogCustomLevelStart(5, LevelTrackingMode::easy, 10, -1, nullptr);
  Tracker().interShow(3);
  // The exception must stay inside the tracker: it is logged with its message, and the reset still
  // happens although the action did not finish.
  Tracker().LogCustomLevelEnd(LevelTrackingResult::win, [] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(events->entries().empty());
  EXPECT_TRUE(engine::Log::Contains("the level end action failed: boom"));
  // A reset leaves a blank record in place, so the pointer stays set while the ad count and the
  // level name are back at their initial values.
  ASSERT_TRUE(Tracker().eventLevelPlay);
  EXPECT_EQ(Tracker().interShow(), 0);
  EXPECT_EQ(Tracker().levelName(), "");
}

TEST_F(LevelTrackingTest, AnEndBeforeAnyStartIsRefusedAndSendsNothing) {
  EXPECT_FALSE(Tracker().eventLevelPlay);
  Tracker().interShow(2);  // no record to count into
  Tracker().LogLevelEnd(LevelTrackingResult::win);
  // The action would log an event if it ran, so the empty log below also shows that a refused end
  // does not call it.
  Tracker().LogCustomLevelEnd(LevelTrackingResult::win, [this] { Hub().LogEvent("level_end"); });
  EXPECT_TRUE(events->entries().empty());
  EXPECT_TRUE(engine::Log::Contains("a level end was logged before any level start"));
  EXPECT_FALSE(Tracker().eventLevelPlay);
}

}  // namespace
}  // namespace KobuToolKit::testing
