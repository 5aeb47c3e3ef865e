/*
 * Supplies elapsed time from the steady clock and calendar dates from the system clock. The date
 * conversions count in 400-year eras of 146097 days, with years starting in March so that the leap
 * day falls last.
 */
#include "engine/core/clock.h"

namespace engine {

double WallClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

long LocalDate::DaysSinceEpoch() const {
  // Howard Hinnant's days_from_civil.
  const int y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first: -1 becomes -400 / 400 =
  // -1, not 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March becomes 0 and February 11.
  const unsigned mp = static_cast<unsigned>(month + (month > 2 ? -3 : 9));
  const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(day) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 and day 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

std::time_t CalendarClock::Now() const {
  return std::time(nullptr);
}

LocalDate CalendarClock::Today() const {
  const std::time_t now = Now();
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void FixedCalendarClock::AddDays(int days) {
  // Civil-from-days, the inverse of DaysSinceEpoch.
  long z = today_.DaysSinceEpoch() + days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Months 10 and 11 are January and February, which belong to the next calendar year, hence the 1
  // added to `y`.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long y = static_cast<long>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
  today_ = {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
  now_ += static_cast<std::time_t>(days) * 86400;
}

}  // namespace engine
