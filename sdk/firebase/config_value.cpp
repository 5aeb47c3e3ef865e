/*
 * Turns stored config text into integers, decimals and bools without using the locale for numbers.
 * Both number readers trim the text, check its characters and then require std::from_chars to
 * consume all of it; the bool reader compares the untrimmed text with fixed word lists. Any
 * refusal is an empty optional, never a zero.
 */
#include "sdk/firebase/config_value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk::firebase {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& words) {
  for (std::string_view word : words) {
    if (EqualsIgnoringCase(text, word)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::int64_t> ConfigValue::ParseLong(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    // This also refuses a second sign: "+-5" has lost its '+' by now and fails on '-'.
    if (!IsDigit(c)) return std::nullopt;
  }
  // Parsing the digits with their sign in front keeps the most negative value in range.
  std::string digits = negative ? "-" : "";
  digits.append(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // All characters are digits by now, so what fails here is overflow: 9223372036854775808 is
  // refused, while the same digits after '-' fit.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<double> ConfigValue::ParseDouble(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading '+'; one is allowed here, but not a second sign after it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  // from_chars would also take "inf", "nan" and hex forms; the invariant decimal form has
  // digits, one point and an exponent only.
  bool digit = false;
  // Only the character set is checked here, not the order. "1.2.3" passes this loop.
  for (char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses partly read text: for "1.2.3", from_chars stops after "1.2". A number too
  // large for a double, such as "1e999", comes back as an error.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ConfigValue::ParseBool(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no",
                                                             "n", "off",   ""};
  // The empty text is in kFalse, so a default-built ConfigValue reads as false here, although both
  // number readings of it are empty.
  if (IsOneOf(text, kTrue)) return true;
  if (IsOneOf(text, kFalse)) return false;
  return std::nullopt;
}

}  // namespace sdk::firebase
