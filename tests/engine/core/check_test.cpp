// Checks for misuse of our own code: abort in debug builds, log once and go on in release.
#include "engine/core/check.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/support/checks_log_only.h"

namespace engine {
namespace {

// A caller with a safe way out: -1 for a negative count.
int Halve(int count) {
  ARCHERY_CHECK(count >= 0, "pass a count of 0 or more") return -1;
  return count / 2;
}

int CheckLines() {
  int lines = 0;
  for (const LogEntry& entry : Log::Recent()) {
    lines += entry.level == LogLevel::Error &&
             entry.text.find("pass a count of 0 or more") != std::string::npos;
  }
  return lines;
}

TEST(Check, APassingCheckRunsNothingAndLogsNothing) {
  testing::ChecksLogOnly logOnly;
  Log::ClearRecent();
  EXPECT_EQ(Halve(8), 4);
  EXPECT_EQ(CheckLines(), 0);
}

TEST(Check, WithoutAbortingAFailedCheckTakesTheSafeWayAndLogsOncePerRunWithItsPlace) {
  testing::ChecksLogOnly logOnly;
  Log::ClearRecent();
  EXPECT_EQ(Halve(-4), -1);
  EXPECT_EQ(Halve(-2), -1);
  EXPECT_EQ(Halve(6), 3);
  ASSERT_EQ(CheckLines(), 1) << "one line per call site, not one per call";
  EXPECT_TRUE(Log::Contains("check_test.cpp:"));
  EXPECT_TRUE(Log::Contains("count >= 0"));

  detail::ResetCheckReports();  // a new run (a new world does this)
  EXPECT_EQ(Halve(-1), -1);
  EXPECT_EQ(CheckLines(), 2);
}

TEST(CheckDeathTest, AbortingAFailedCheckStopsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool previous = detail::ChecksAbort();
  detail::SetChecksAbort(true);
  EXPECT_DEATH(Halve(-1), "check failed: count >= 0: pass a count of 0 or more");
  detail::SetChecksAbort(previous);
}

}  // namespace
}  // namespace engine
