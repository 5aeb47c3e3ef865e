/*
 * Converts numbers to text and text back to numbers and bools, without shared state; a refused
 * text comes back as an empty optional. The number parsers trim the text, take the sign off and
 * check its characters before std::from_chars computes a value, because from_chars alone stops
 * quietly at the first character it cannot use. The public functions mostly just pick the type for
 * a shared template. Writers and parsers have to change together, so that a written value can be
 * read again.
 */
#include "toolkit/remote_config/runtime_text.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace KobuToolKit {
namespace {

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Unlike std::isspace, the test ignores the locale and accepts negative char values.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with an optional point and exponent, nothing else (from_chars alone would also take
// "inf", "nan" and a hexadecimal form).
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits are counted on both sides of the point, so "5." and ".5" pass while "." and an empty
  // text fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

template <class T>
std::optional<T> ToInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // The sign is taken off by hand because from_chars refuses a leading '+'. Only one is removed,
  // so "+-5" fails the digit check below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  // Read the magnitude as unsigned so the most negative value parses too.
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The negative side reaches one further: for int32 the limit is 2147483647, or 2147483648 after
  // a minus sign.
  const std::uint64_t limit = negative
                                  ? static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1
                                  : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (magnitude > limit) return std::nullopt;
  if (!negative) return static_cast<T>(magnitude);
  // The lowest value is returned directly because, for int64, its magnitude 2^63 has no positive
  // signed counterpart to negate.
  if (magnitude == limit) return std::numeric_limits<T>::min();
  return static_cast<T>(-static_cast<std::int64_t>(magnitude));
}

template <class T>
std::optional<T> ToFloating(std::string_view text) {
  text = Trim(text);
  // These words are matched before the sign is split off, with exact case, since IsDecimalNumber
  // refuses letters such as these; "infinity" is therefore refused.
  if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<T>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<T>::infinity();
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!IsDecimalNumber(text)) return std::nullopt;
  T value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // from_chars does not say which way it overflowed; a large exponent means too large.
    const bool tooLarge = text.find_first_of("eE") == std::string_view::npos ||
                          text[text.find_first_of("eE") + 1] != '-';
    value = tooLarge ? std::numeric_limits<T>::infinity() : T(0);
  } else if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The cast to unsigned char is required: std::tolower has undefined behaviour for negative values
// other than EOF, which a plain char can hold for non-ASCII bytes.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string RuntimeText::FromInt(std::int64_t value) {
  return fmt::format("{}", value);
}

namespace {
template <class T>
std::string FloatingText(T value) {
  // fmt would write "nan" and "inf", which ToFloating refuses, so the words it recognizes are
  // written here.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // T stays float for a float: 0.1f gives "0.1", whereas widening it to double first would give
  // "0.10000000149011612".
  return fmt::format("{}", value);
}
}  // namespace

std::string RuntimeText::FromFloat(float value) {
  return FloatingText(value);
}
std::string RuntimeText::FromDouble(double value) {
  return FloatingText(value);
}

std::optional<std::int32_t> RuntimeText::ToInt32(std::string_view text) {
  return ToInteger<std::int32_t>(text);
}
std::optional<std::int64_t> RuntimeText::ToInt64(std::string_view text) {
  return ToInteger<std::int64_t>(text);
}
std::optional<double> RuntimeText::ToDouble(std::string_view text) {
  return ToFloating<double>(text);
}
std::optional<float> RuntimeText::ToFloat(std::string_view text) {
  return ToFloating<float>(text);
}

std::optional<bool> RuntimeText::ToBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "True")) return true;
  if (EqualsIgnoringCase(text, "False")) return false;
  // Texts such as "1", "yes" or an empty one end here, which lets the caller tell an unreadable
  // value from a real false.
  return std::nullopt;
}

}  // namespace KobuToolKit
