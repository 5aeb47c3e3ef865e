/*
 * Converts the activity record to JSON text and back. FromJson checks the syntax, field kinds,
 * 32-bit ranges and date before it fills a record, so a caller gets a complete record or none.
 * ToJson writes midnight and ParseDate ignores the time, so a round trip keeps the date.
 */
#include "toolkit/analytics/user_active_data.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace KobuToolKit {
namespace {

using Json = nlohmann::json;

// Succeeds only if exactly `digits` characters form the number: "7-" stops after one and is
// refused. A minus sign is accepted, so "-5" passes here and is left to the caller's range check.
bool ReadNumber(std::string_view text, std::size_t from, std::size_t digits, int& out) {
  if (from + digits > text.size()) return false;
  const char* begin = text.data() + from;
  const auto [end, error] = std::from_chars(begin, begin + digits, out);
  return error == std::errc() && end == begin + digits;
}

bool IsLeapYear(int y) {
  // 2024 and 2000 are leap years, 1900 is not.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// "YYYY-MM-DD", optionally followed by a time of day and a zone; only the date counts.
std::optional<DateTime> ParseDate(std::string_view text) {
  DateTime date;
  // The length test has to come before text[4] and text[7] are read.
  if (!ReadNumber(text, 0, 4, date.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
      !ReadNumber(text, 5, 2, date.month) || !ReadNumber(text, 8, 2, date.day)) {
    return std::nullopt;
  }
  // What follows the separator is not examined.
  if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return std::nullopt;
  // The month is checked before DaysInMonth is called with it.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

}  // namespace

std::string UserActiveData::ToJson() const {
  Json out = Json::object();
  out["UserActiveSession"] = UserActiveSession;
  out["UserActiveDay"] = UserActiveDay;
  // The zero padding matters: ParseDate expects fixed positions, so year 1 must be written as
  // 0001.
  out["LastActiveDateTime"] = fmt::format("{:04}-{:02}-{:02}T00:00:00", LastActiveDateTime.year,
                                          LastActiveDateTime.month, LastActiveDateTime.day);
  return out.dump();
}

std::optional<UserActiveData> UserActiveData::FromJson(std::string_view json) {
  // The false turns exceptions off; bad syntax gives a discarded value instead.
  const Json in = Json::parse(json, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return std::nullopt;
  const auto session = in.find("UserActiveSession");
  const auto day = in.find("UserActiveDay");
  const auto date = in.find("LastActiveDateTime");
  // Each field must be found before its kind is tested. A number written as 3.0 is not an integer
  // here and is refused.
  if (session == in.end() || day == in.end() || date == in.end() || !session->is_number_integer() ||
      !day->is_number_integer() || !date->is_string()) {
    return std::nullopt;
  }
  // Reads 64 bits first, so 3000000000 is refused instead of being cut down to 32 bits.
  const auto fits = [](const Json& v) {
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<std::int32_t>::min() &&
           n <= std::numeric_limits<std::int32_t>::max();
  };
  if (!fits(*session) || !fits(*day)) return std::nullopt;
  const std::optional<DateTime> last = ParseDate(date->get<std::string>());
  if (!last) return std::nullopt;
  UserActiveData record;
  record.UserActiveSession = static_cast<std::int32_t>(session->get<std::int64_t>());
  record.UserActiveDay = static_cast<std::int32_t>(day->get<std::int64_t>());
  record.LastActiveDateTime = *last;
  return record;
}

}  // namespace KobuToolKit
