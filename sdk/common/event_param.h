// One named value of an event as the measurement services receive it. The value keeps its
// kind (text, integer, floating point) all the way to the event log, because services treat
// "5" and 5 and 5.0 differently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

// Building from an int picks the integer, from a float or double the floating point, from
// text the string (the variant refuses narrowing conversions, so 5 never becomes 5.0).
using EventValue = std::variant<std::string, std::int64_t, double>;

struct EventParam {
  std::string name;
  EventValue value;
};

// In the order the caller gave them; names may repeat (the services keep them as given).
using EventParams = std::vector<EventParam>;

// The value in text form, for services that take text only: integers in decimal, floating
// point in the shortest form that reads back to the same double ("5" for 5.0, "0.1").
std::string ValueText(const EventValue& value);

// The first parameter called `name`, or null.
const EventParam* FindParam(const EventParams& params, std::string_view name);

}  // namespace sdk
