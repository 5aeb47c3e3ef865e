/*
 * Converts between calendar fields and seconds from 1970 by way of a day number, and writes the
 * fields out by a pattern. DaysFromCivil and CivilFromDays undo each other for valid dates; the
 * weekday and both conversions to and from seconds rest on them. ToString turns a one-letter
 * standard pattern into a custom one and calls itself, then works through the pattern one run of
 * equal characters at a time. No time zone is applied.
 */
#include "toolkit/common/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace KobuToolKit {
namespace {

constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  // Rounds down for negative years too: y = -1 gives era -1, which leaves yoe = 399 and never a
  // negative year of era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Shifts day 0 to 1970-01-01. That date has y = 1969, era 4, yoe 369 and doy 306, so doe is
  // 135080 and 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era stays in year 399: 146096 -
  // 100 + 4 - 1 = 145999, and 145999 / 365 is 399, where 146096 / 365 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Month 0 is March here, so mp = 10 is January; the next line then adds back the year that
  // January and February had lost.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'M':
    case 'm':
      return "MMMM dd";
    case 'Y':
    case 'y':
      return "yyyy MMMM";
    default:
      return {};
  }
}

std::string Padded(int value, std::size_t width) {
  // The width is a minimum: 7 at width 2 gives "07", while 12 at width 1 stays "12".
  return fmt::format("{:0{}d}", value, width);
}

}  // namespace

double DateTime::SecondsSince1970() const {
  const long long days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second +
         millisecond / 1000.0;
}

DateTime DateTime::FromSecondsSince1970(double seconds, DateTimeKind kind) {
  // Rounding the whole value first lets a carry reach every field: 59.9996 s becomes 60000 ms, so
  // minute 1 and second 0.
  const auto totalMs = static_cast<long long>(std::llround(seconds * 1000.0));
  long long days = totalMs / 86400000;
  long long rest = totalMs % 86400000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 ms becomes day -1 with
  // 86399999 ms left, which is 1969-12-31 23:59:59.999.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  t.kind = kind;
  return t;
}

int DateTime::DayOfWeek() const {
  // The remainder is negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  const long long days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string DateTime::ToString(std::string_view format) const {
  // Recursion stops after one step, since the standard patterns are longer than one character.
  // "%d" has two, so it skips this and prints the bare day.
  if (format.size() == 1 && !StandardPattern(format[0]).empty()) {
    return ToString(StandardPattern(format[0]));
  }
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        if (run == 1 || run == 2)
          out += Padded(day, run);
        else if (run == 3)
          out += kDayNames[static_cast<std::size_t>(DayOfWeek())].substr(0, 3);
        else
          out += kDayNames[static_cast<std::size_t>(DayOfWeek())];
        break;
      case 'M':
        if (run == 1 || run == 2)
          out += Padded(month, run);
        else if (run == 3)
          out += kMonthNames[static_cast<std::size_t>(month - 1)].substr(0, 3);
        else
          out += kMonthNames[static_cast<std::size_t>(month - 1)];
        break;
      case 'y':
        // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
        if (run <= 2)
          out += Padded(year % 100, run);
        else
          out += Padded(year, run);
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        out += Padded(hour % 12 == 0 ? 12 : hour % 12, std::min<std::size_t>(run, 2));
        break;
      case 'H':
        out += Padded(hour, std::min<std::size_t>(run, 2));
        break;
      case 'm':
        out += Padded(minute, std::min<std::size_t>(run, 2));
        break;
      case 's':
        out += Padded(second, std::min<std::size_t>(run, 2));
        break;
      case 'f':
      case 'F': {
        // Milliseconds are all we keep, so further digits are zeros.
        std::string digits = Padded(millisecond, 3) + std::string(7, '0');
        // Cuts without rounding: 45 ms under "ff" is "045" cut to "04".
        digits.resize(std::min<std::size_t>(run, 7));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case 't':
        out += std::string_view(hour < 12 ? "AM" : "PM").substr(0, run == 1 ? 1 : 2);
        break;
      case '\'':
      case '"': {
        const std::size_t close = format.find(c, i + 1);
        // A quote that is never closed takes the rest of the pattern as literal text.
        const std::size_t end = close == std::string_view::npos ? format.size() : close;
        out += format.substr(i + 1, end - i - 1);
        // Sets the position itself and skips the step by run at the loop's end, which counts only
        // equal characters.
        i = end == format.size() ? end : end + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end adds nothing.
        if (i + 1 < format.size()) out += format[i + 1];
        i += 2;
        continue;
      case '%':
        i += 1;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace KobuToolKit
