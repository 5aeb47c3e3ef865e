// One remote config value as the service hands it out: the stored text, where it came from,
// and the service's own reading rules for numbers and bools. A reading that the rules refuse
// is an empty optional, so the caller decides what an unreadable value means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::firebase {

enum class ValueSource {
  StaticValue,   // neither fetched nor a default: the empty text
  DefaultValue,  // from SetDefaultsAsync
  RemoteValue,   // from the last activated fetch
};

class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  // The stored text, unchanged.
  const std::string& StringValue() const { return text_; }
  ValueSource Source() const { return source_; }

  // A 64-bit integer in invariant decimal form: optional white space around, an optional
  // sign, digits. A fraction, an exponent, empty text, letters or overflow give none.
  std::optional<std::int64_t> LongValue() const { return ParseLong(text_); }
  // A decimal number in invariant form (point as separator, exponent allowed), optional
  // white space around. Empty text, letters, thousands separators, hex, infinities and NaN
  // give none.
  std::optional<double> DoubleValue() const { return ParseDouble(text_); }
  // Without regard to case: true for 1, true, t, yes, y, on; false for 0, false, f, no, n,
  // off and the empty text; none for anything else (white space included).
  std::optional<bool> BooleanValue() const { return ParseBool(text_); }

  static std::optional<std::int64_t> ParseLong(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);

 private:
  std::string text_;
  ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace sdk::firebase
