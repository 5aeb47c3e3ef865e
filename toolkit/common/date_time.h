// A calendar date and time of day with a time-zone kind, as TimeUtils hands them out. The
// kind is a label only: arithmetic and differences use the fields as they are.
#pragma once

#include <string>
#include <string_view>

namespace KobuToolKit {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // Seconds from 1970-01-01 00:00:00 to these fields, whatever the kind (negative before it).
  double SecondsSince1970() const;
  // The fields `seconds` after 1970-01-01 00:00:00, rounded to the millisecond.
  static DateTime FromSecondsSince1970(double seconds,
                                       DateTimeKind kind = DateTimeKind::Unspecified);
  // 0 for Sunday .. 6 for Saturday.
  int DayOfWeek() const;

  // Formats with .NET date-time patterns of the invariant culture: the one-letter standard
  // ones ("d", "D", "t", "T", "g", "G", "s", "u", "M", "Y") and custom ones built from d, M,
  // y, h, H, m, s, f, F, t, quoted literals, '\' escapes and '%'. Other characters are copied.
  std::string ToString(std::string_view format) const;

  bool operator==(const DateTime&) const = default;
};

}  // namespace KobuToolKit
