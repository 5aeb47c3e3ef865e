/*
 * Builds timestamps from local wall-clock fields. LocalNow reads the clock and splits the time
 * into fields, and the other "current" helpers start from its result, so replacing the world's
 * calendar clock moves them all together.
 */
#include "toolkit/common/time_utils.h"

#include <ctime>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace KobuToolKit {

DateTime TimeUtils::LocalNow() {
  engine::World* world = engine::World::TryCurrent();
  // Without a current world a default CalendarClock is used, so these helpers also work before a
  // world exists.
  const std::time_t now = world ? world->calendar().Now() : engine::CalendarClock{}.Now();
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and
  // becomes 2024 and 3.
  return DateTime{local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  0,
                  DateTimeKind::Local};
}

double TimeUtils::GetCurrentUnixTimestamp() {
  return LocalNow().SecondsSince1970();
}

double TimeUtils::GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes,
                                                       int seconds) {
  // The floating-point factors keep large arguments from overflowing int. One week, two days and
  // three hours give 9 * 86400 + 10800 = 788400 seconds.
  const double extra = (7.0 * weeks + days) * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds;
  return GetCurrentUnixTimestamp() + extra;
}

double TimeUtils::GetCurrentDayUnixTimestamp() {
  DateTime today = LocalNow();
  today.hour = today.minute = today.second = 0;
  return today.SecondsSince1970();
}

double TimeUtils::GetUnixTimestampFromDateTime(const DateTime& target) {
  return target.SecondsSince1970();
}

DateTime TimeUtils::GetDateTimeFromUnixTime(double unixTime) {
  return DateTime::FromSecondsSince1970(DEFAULT_DATE_UNIX.SecondsSince1970() + unixTime,
                                        DEFAULT_DATE_UNIX.kind);
}

std::string TimeUtils::GetCurrentDateString(std::string_view format) {
  return LocalNow().ToString(format);
}

}  // namespace KobuToolKit
