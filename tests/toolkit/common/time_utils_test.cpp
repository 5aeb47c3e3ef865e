// Local-clock timestamps and date formats, with a fixed calendar and a fixed time zone.
#include "toolkit/common/time_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "tests/support/test_world.h"

namespace KobuToolKit::testing {
namespace {

// Fixes both the calendar and the process time zone, so that every expected timestamp and date
// text can be written as an exact value. The fixture sets the zone, installs a clock in the test
// world and keeps a pointer to it, with which a test can move the time. Local timestamps count
// seconds of the wall clock, while the conversion and pattern tests work on explicit DateTime
// values.
constexpr std::time_t kNewYear2026Utc = 1767225600;  // 2026-01-01 00:00:00 UTC, a Thursday
// 19800 seconds; the half hour would expose code that kept only whole hours.
constexpr double kZoneOffset = 5.5 * 3600;

class TimeUtilsTest : public ::testing::Test {
 protected:
  TimeUtilsTest() {
    // Copied into a string before setenv runs, because the pointer from getenv may not outlive a
    // change to the variable.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    ::setenv("TZ", "<+0530>-5:30", 1);  // POSIX spelling of UTC+05:30, no daylight saving
    ::tzset();
    auto calendar = std::make_unique<engine::FixedCalendarClock>(engine::LocalDate{2026, 1, 1},
                                                                 kNewYear2026Utc);
    // The raw pointer is taken before the move; the world owns the clock from then on, so the
    // pointer is good only as long as tw.
    calendar_ = calendar.get();
    tw.world().SetCalendar(std::move(calendar));
  }
  ~TimeUtilsTest() override {
    // An unset variable is removed again rather than set to an empty text, and tzset makes the C
    // library take up the restored zone for later tests.
    if (savedTz_)
      ::setenv("TZ", savedTz_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

  engine::testing::TestWorld tw;
  engine::FixedCalendarClock* calendar_ = nullptr;
  std::optional<std::string> savedTz_;
};

TEST_F(TimeUtilsTest, TimestampsCountTheLocalWallClockFrom1970) {
  const double local = static_cast<double>(kNewYear2026Utc) + kZoneOffset;
  EXPECT_EQ(TimeUtils::GetCurrentUnixTimestamp(), local);
  // The arguments are weeks, days, hours, minutes and seconds: one week and two days make the 9
  // days below.
  EXPECT_EQ(TimeUtils::GetCurrentUnixTimestampWithExtraTime(1, 2, 3, 4, 5),
            local + 9 * 86400 + 3 * 3600 + 4 * 60 + 5);
  EXPECT_EQ(TimeUtils::GetCurrentDayUnixTimestamp(), static_cast<double>(kNewYear2026Utc))
      << "local midnight of 1 January";
  EXPECT_EQ(TimeUtils::GetCurrentDateString(TimeUtils::FORMAT_FULL), "1/1/2026 05:30:00");
  EXPECT_EQ(TimeUtils::GetCurrentDateString(TimeUtils::FORMAT_SHORT), "05:30");

  // 20:00:07 UTC plus 5:30 passes local midnight while the UTC date is still 1 January, so the day
  // must follow the local date.
  calendar_->SetNow(kNewYear2026Utc + 20 * 3600 + 7);  // 01:30:07 local on 2 January
  EXPECT_EQ(TimeUtils::GetCurrentDayUnixTimestamp(), static_cast<double>(kNewYear2026Utc) + 86400);
  EXPECT_EQ(TimeUtils::GetCurrentDateString(TimeUtils::FORMAT_FULL), "2/1/2026 01:30:07");
}

TEST_F(TimeUtilsTest, DateTimesConvertToAndFromSecondsWhateverTheirKind) {
  EXPECT_EQ(TimeUtils::GetDateTimeFromUnixTime(0), TimeUtils::DEFAULT_DATE_UNIX);
  const DateTime leap{2000, 2, 29, 12, 0, 0, 0, DateTimeKind::Utc};
  EXPECT_EQ(TimeUtils::GetUnixTimestampFromDateTime(leap), 951825600.0);
  DateTime local = leap;
  local.kind = DateTimeKind::Local;
  EXPECT_EQ(TimeUtils::GetUnixTimestampFromDateTime(local), 951825600.0);

  // A quarter second is exact in binary and becomes 250 milliseconds; the kind comes back
  // Unspecified.
  const DateTime back = TimeUtils::GetDateTimeFromUnixTime(951825600.25);
  EXPECT_EQ(back, (DateTime{2000, 2, 29, 12, 0, 0, 250, DateTimeKind::Unspecified}));
  EXPECT_EQ(TimeUtils::GetDateTimeFromUnixTime(-1),
            (DateTime{1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Unspecified}));
}

TEST_F(TimeUtilsTest, PatternsFollowTheInvariantDateTimeFormats) {
  const DateTime t{2026, 1, 1, 17, 5, 9, 42, DateTimeKind::Local};
  struct Case {
    const char* format;
    const char* expected;
  };
  // A lone letter is a standard format and the same letter in a longer pattern a custom one: "d"
  // gives 01/01/2026, but "%d" gives the day, 1. Quotes and a backslash mark literal text.
  const Case cases[] = {
      {"d/M/yyyy HH:mm:ss", "1/1/2026 17:05:09"},
      {"t", "17:05"},
      {"T", "17:05:09"},
      {"d", "01/01/2026"},
      {"s", "2026-01-01T17:05:09"},
      {"dddd, dd MMM yy h:mm tt", "Thursday, 01 Jan 26 5:05 PM"},
      {"ddd MMMM", "Thu January"},
      {"HH:mm:ss.fff", "17:05:09.042"},
      {"'day' d \\d %d", "day 1 d 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
}

}  // namespace
}  // namespace KobuToolKit::testing
