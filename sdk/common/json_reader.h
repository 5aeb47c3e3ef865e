// JsonReader: reads a hand-written JSON document (a scenario, an ad network's script) member by
// member, stopping at the first error and saying where it is and what was expected
// ("steps[2].at: expected a number of seconds, got a text"). Readers of one document kind
// derive from it and add their own members.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sdk {

// The kind of a JSON value in words, for error texts ("a text", "a list", ...).
std::string_view JsonKindOf(const nlohmann::json& value);

class JsonReader {
 public:
  // The first error is written to `error` (when given); every read returns false after it.
  explicit JsonReader(std::string* error) : error_(error) {}

  bool Fail(std::string_view where, std::string_view what);
  bool WrongKind(std::string_view where, std::string_view wanted, const nlohmann::json& got);

  bool Object(const nlohmann::json& value, std::string_view where);
  bool Bool(const nlohmann::json& value, std::string_view where, bool& out);
  bool Text(const nlohmann::json& value, std::string_view where, std::string& out);
  // A finite number of seconds, 0 or more.
  bool Seconds(const nlohmann::json& value, std::string_view where, double& out);
  // A whole number that fits 32 bits.
  bool Int(const nlohmann::json& value, std::string_view where, int& out);

 private:
  std::string* error_;
};

}  // namespace sdk
