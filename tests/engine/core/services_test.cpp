/*
 * Checks several core services that share little but their static or callback style: signals,
 * random numbers, main-thread posting, the log's ring and the calendar clock. Each test sets the
 * state it depends on, such as a seed or an emptied ring, then compares results with values worked
 * out beforehand.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

TEST(Signal, HandlersMayUnsubscribeAndSubscribeWhileItIsRaised) {
  Signal<int> s;
  std::vector<std::string> calls;
  // Declared before the first handler because that handler captures it by reference; its real
  // value is filled in once the second one is connected.
  Connection second = 0;
  s.Connect([&](int v) {
    calls.push_back("first " + std::to_string(v));
    s.Disconnect(second);
    s.Connect([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = s.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
  // The first handler removes the second before its turn, so that one is skipped. The handler it
  // adds waits for the next raise, which is why "late" first appears with 2, and just once.
  s(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  s(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
  Signal<> empty;
  empty();  // nothing subscribed: nothing happens
  EXPECT_TRUE(empty.empty());
  int owned = 0;
  // Only the address matters, as a key for disconnecting, so the variable needs no value.
  int owner;
  s.Connect([&](int) { ++owned; }, &owner);
  s.DisconnectOwner(&owner);
  s(3);
  EXPECT_EQ(owned, 0);
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<std::size_t>(i)]);
  int hitsLow = 0, hitsHigh = 0;
  for (int i = 0; i < 10000; ++i) {
    // Integer ranges leave out the upper bound, so 3 to 6 gives 3, 4 or 5. Each should come up
    // about 3333 times in 10000, which leaves 2500 a wide margin. Float ranges may reach both
    // ends.
    const int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    hitsLow += v == 3;
    hitsHigh += v == 5;
    const float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_GT(hitsLow, 2500);
  EXPECT_GT(hitsHigh, 2500);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  testing::TestWorld tw;
  bool ran = false;
  bool onMain = false;
  std::thread worker([&] {
    MainThread::Post([&] {
      ran = true;
      onMain = MainThread::IsMainThread();
    });
  });
  // Joining proves that the post has happened, so a false ran means the work is waiting, not that
  // the worker was slow.
  worker.join();
  EXPECT_FALSE(ran);
  tw.Frames(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onMain);
}

TEST(Log, TheRingKeepsTheNewestLinesInOrder) {
  Log::SetConsoleEnabled(false);
  Log::ClearRecent();
  for (std::size_t i = 0; i < Log::kRingSize + 10; ++i) Log::Info("line {}", i);
  Log::SetConsoleEnabled(true);
  const auto recent = Log::Recent();
  ASSERT_EQ(recent.size(), Log::kRingSize);
  EXPECT_EQ(recent.front().text, "line 10");
  EXPECT_EQ(recent.back().text, fmt::format("line {}", Log::kRingSize + 9));
  EXPECT_TRUE(Log::Contains("line 11"));
}

TEST(Clock, CalendarDaysCountAcrossMonthsAndYears) {
  FixedCalendarClock c(LocalDate{2026, 12, 31});
  const long before = c.Today().DaysSinceEpoch();
  c.AddDays(1);
  EXPECT_EQ(c.Today(), (LocalDate{2027, 1, 1}));
  EXPECT_EQ(c.Today().DaysSinceEpoch() - before, 1);
  // 2028 is a leap year, so the day after 28 February must be the 29th and not 1 March.
  c.Set(LocalDate{2028, 2, 28});
  c.AddDays(1);
  EXPECT_EQ(c.Today(), (LocalDate{2028, 2, 29}));
  EXPECT_EQ((LocalDate{1970, 1, 1}).DaysSinceEpoch(), 0);
}

}  // namespace
}  // namespace engine
