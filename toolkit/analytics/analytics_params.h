// Parameters as the analytics hub hands them to the services. An ObjectValue is a value of
// any kind, or none (a value nobody gave: the services leave it out). Its text form is that of
// the services that take text only: integers in decimal, floating point in the shortest form
// that reads back to the same value, bools "True" / "False". Parameters keep the caller's order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/common/event_param.h"

namespace KobuToolKit {

// Building from an int picks the integer, from a float the floating point, from text the
// string; the variant refuses narrowing, so 5 never becomes 5.0 nor true.
using ObjectValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;
using ObjectParams = std::vector<std::pair<std::string, ObjectValue>>;
using StringParams = std::vector<std::pair<std::string, std::string>>;

// None for a value nobody gave.
std::optional<std::string> ObjectText(const ObjectValue& value);

// For Firebase. As text: every value in its text form. Typed: texts, integers and floating
// point keep their kind and a bool becomes its text. Values nobody gave are left out.
sdk::EventParams ToTextEventParams(const ObjectParams& params);
sdk::EventParams ToTypedEventParams(const ObjectParams& params);

}  // namespace KobuToolKit
