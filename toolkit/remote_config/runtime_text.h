// The text forms the custom remote keys use, which are those of the runtime the toolkit was
// first written for: bools "True" / "False", integers in decimal, floating point in the
// shortest form that reads back to the same value, point as decimal separator. The parsers
// give none for a text they refuse, so the caller decides what an unreadable value means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KobuToolKit {

class RuntimeText {
 public:
  static std::string FromBool(bool value) { return value ? "True" : "False"; }
  static std::string FromInt(std::int64_t value);
  static std::string FromFloat(float value);
  static std::string FromDouble(double value);

  // Optional white space around, an optional sign, decimal digits; out of range is refused.
  static std::optional<std::int32_t> ToInt32(std::string_view text);
  static std::optional<std::int64_t> ToInt64(std::string_view text);
  // Optional white space around, an optional sign, digits with an optional decimal point and
  // exponent, or "NaN", "Infinity", "-Infinity". Too large a magnitude gives an infinity.
  static std::optional<double> ToDouble(std::string_view text);
  static std::optional<float> ToFloat(std::string_view text);
  // "True" or "False" in any case, optional white space around.
  static std::optional<bool> ToBool(std::string_view text);
};

}  // namespace KobuToolKit
