// Seconds-since-1970 helpers on the local clock. "Local time now" is the current world's
// calendar clock (injectable) in the process's time zone; the timestamps count the local
// wall-clock fields from 1970-01-01 00:00:00, so they run ahead of UTC by the zone's offset.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/common/date_time.h"

namespace KobuToolKit {

class TimeUtils {
 public:
  static inline const DateTime DEFAULT_DATE_UNIX{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified};
  static constexpr std::string_view FORMAT_FULL = "d/M/yyyy HH:mm:ss";
  static constexpr std::string_view FORMAT_SHORT = "t";

  // Seconds from DEFAULT_DATE_UNIX to the local time now.
  static double GetCurrentUnixTimestamp();
  // The same for now plus 7 * weeks + days days, hours, minutes and seconds.
  static double GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes,
                                                     int seconds);
  // The same for the start (00:00:00) of today.
  static double GetCurrentDayUnixTimestamp();
  // Seconds from 1970-01-01 00:00:00 to `target`'s fields.
  static double GetUnixTimestampFromDateTime(const DateTime& target);
  // DEFAULT_DATE_UNIX plus `unixTime` seconds (to the millisecond).
  static DateTime GetDateTimeFromUnixTime(double unixTime);
  // The local time now, formatted as DateTime::ToString does.
  static std::string GetCurrentDateString(std::string_view format);

  // The local time now (kind Local).
  static DateTime LocalNow();
};

}  // namespace KobuToolKit
