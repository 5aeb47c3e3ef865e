// The weighted draw: its rule over every possible draw, and its use of engine::Random.
#include "toolkit/common/proportional_random_selector.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/checks_log_only.h"

namespace KobuToolKit::testing {
namespace {

// Checks the weighted draw in two layers: SelectItemForDraw, which maps a given number to an item,
// and SelectItem, which takes that number from engine::Random. The first is walked over draws 1 to
// 99 with no randomness, and the second is then tied to it by reseeding and replaying the same
// sequence. Items 0 and 1 are added in that order, and the order decides whose running sum covers
// a draw.
ProportionalRandomSelector<int> Table(int weight0, int weight1) {
  ProportionalRandomSelector<int> s;
  s.AddPercentageItem(0, weight0);
  s.AddPercentageItem(1, weight1);
  return s;
}

TEST(ProportionalRandomSelectorTest, EveryDrawPicksTheFirstItemWhoseRunningSumReachesIt) {
  struct Case {
    int weight0;
    int lastDrawForItem0;  // item 0 for draws 1..this, item 1 above
  };
  // With weights 30 and 70 the running sums are 30 and 100, so draws 1 to 30 give item 0 and 31 to
  // 99 give item 1. Weight 100 ends at 99 because a draw of 100 is outside the range.
  for (const Case c : {Case{30, 30}, Case{0, 0}, Case{50, 50}, Case{100, 99}, Case{1, 1}}) {
    SCOPED_TRACE(c.weight0);
    const auto s = Table(c.weight0, 100 - c.weight0);
    ASSERT_EQ(s.TotalWeight(), 100);
    for (int r = 1; r <= 99; ++r) {
      EXPECT_EQ(s.SelectItemForDraw(r), r <= c.lastDrawForItem0 ? 0 : 1) << "draw " << r;
    }
  }
}

TEST(ProportionalRandomSelectorTest, SelectItemDrawsFromOneToBelowTheTotalWithEngineRandom) {
  const auto s = Table(30, 70);
  engine::Random::Seed(99);
  std::vector<int> picked;
  for (int i = 0; i < 500; ++i) picked.push_back(s.SelectItem());
  // Seeding again restarts the sequence, so the replay matches only while SelectItem takes exactly
  // one number per call.
  engine::Random::Seed(99);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(picked[static_cast<std::size_t>(i)],
              s.SelectItemForDraw(engine::Random::Range(1, 100)))
        << "draw " << i;
  }

  // The bounds show in the outcomes: a draw of 0 would pick a weight-0 first item, and a draw
  // of 100 would pick the last item of a 99/1 table.
  std::map<int, int> counts;
  const auto never0 = Table(0, 100);
  const auto never1 = Table(99, 1);
  for (int i = 0; i < 20000; ++i) {
    ++counts[never0.SelectItem()];
    // Adding 10 keeps the two tables apart in one map: keys 0 and 1 for the first, 10 and 11 for
    // the second.
    ++counts[10 + never1.SelectItem()];
  }
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[11], 0);
  EXPECT_EQ(counts[1] + counts[10], 40000);
}

TEST(ProportionalRandomSelectorTest, ItemsKeepTheirOrderAndADuplicateIsRefused) {
  ProportionalRandomSelector<std::string> s;
  EXPECT_TRUE(s.AddPercentageItem("inter", 70));
  EXPECT_TRUE(s.AddPercentageItem("aoa", 30));
  engine::Log::ClearRecent();
  {
    engine::testing::ChecksLogOnly misuse;
    EXPECT_FALSE(s.AddPercentageItem("inter", 5));
  }
  EXPECT_TRUE(engine::Log::Contains("already added"));
  ASSERT_EQ(s.percentageItemsDict().size(), 2u);
  EXPECT_EQ(s.percentageItemsDict()[0], (std::pair<std::string, int>{"inter", 70}));
  EXPECT_EQ(s.percentageItemsDict()[1], (std::pair<std::string, int>{"aoa", 30}));
  // The running sum after the first item is 70, so 70 is its last draw and 71 falls to the next.
  EXPECT_EQ(s.SelectItemForDraw(70), "inter");
  EXPECT_EQ(s.SelectItemForDraw(71), "aoa");
}

TEST(ProportionalRandomSelectorTest, ATotalOfOneOrLessDrawsOneAndMayFindNoItem) {
  ProportionalRandomSelector<std::string> empty;
  EXPECT_EQ(empty.SelectItem(), "");
  ProportionalRandomSelector<int> zeros;
  zeros.AddPercentageItem(5, 0);
  zeros.AddPercentageItem(6, 0);
  EXPECT_EQ(zeros.SelectItem(), 0) << "T's default value";
  ProportionalRandomSelector<int> single;
  single.AddPercentageItem(0, 0);
  single.AddPercentageItem(7, 1);
  // The total is 1, so the draw is 1; the weight-0 item's sum of 0 does not reach it, and item 7's
  // sum of 1 does.
  EXPECT_EQ(single.SelectItem(), 7);
}

}  // namespace
}  // namespace KobuToolKit::testing
