/*
 * Checks the kind of a parsed JSON value before reading it, and reports a mismatch as one line
 * made of the place and the reason. A typed read either sets `out` and returns true, or goes
 * through Fail and leaves `out` as it was. Callers have to return at the first false, because Fail
 * replaces whatever text was there.
 */
#include "sdk/common/json_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace sdk {

using nlohmann::json;

std::string_view JsonKindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::string:
      return "a text";
    // The three number kinds share one wording, so 2.5 given to Int reads "expected a whole
    // number, got a number".
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// The result is false in every case, so a check can end in `return Fail(...)`; without an error
// string only the text is lost.
bool JsonReader::Fail(std::string_view where, std::string_view what) {
  if (error_) *error_ = fmt::format("{}: {}", where, what);
  return false;
}

bool JsonReader::WrongKind(std::string_view where, std::string_view wanted, const json& got) {
  return Fail(where, fmt::format("expected {}, got {}", wanted, JsonKindOf(got)));
}

bool JsonReader::Object(const json& value, std::string_view where) {
  return value.is_object() || WrongKind(where, "an object", value);
}

bool JsonReader::Bool(const json& value, std::string_view where, bool& out) {
  if (!value.is_boolean()) return WrongKind(where, "true or false", value);
  out = value.get<bool>();
  return true;
}

bool JsonReader::Text(const json& value, std::string_view where, std::string& out) {
  if (!value.is_string()) return WrongKind(where, "a text", value);
  out = value.get<std::string>();
  return true;
}

bool JsonReader::Seconds(const json& value, std::string_view where, double& out) {
  if (!value.is_number()) return WrongKind(where, "a number of seconds", value);
  const double seconds = value.get<double>();
  if (!std::isfinite(seconds) || seconds < 0) return Fail(where, "seconds must be 0 or more");
  out = seconds;
  return true;
}

bool JsonReader::Int(const json& value, std::string_view where, int& out) {
  // True for signed and unsigned integers but not for floating point, so 5 passes and 5.0 is
  // refused.
  if (!value.is_number_integer()) return WrongKind(where, "a whole number", value);
  // Read as 64 bits first, so that 3000000000 is seen to be out of range instead of being cut down
  // to 32 bits.
  const auto number = value.get<std::int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return Fail(where, "out of range");
  out = static_cast<int>(number);
  return true;
}

}  // namespace sdk
