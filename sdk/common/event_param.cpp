/*
 * Turns an event value into text by the kind it holds, and finds a parameter by scanning the list
 * from the front.
 */
#include "sdk/common/event_param.h"

#include <fmt/format.h>

namespace sdk {

std::string ValueText(const EventValue& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t number) const { return fmt::format("{}", number); }
    std::string operator()(double number) const { return fmt::format("{}", number); }
  };
  return std::visit(Visitor{}, value);
}

const EventParam* FindParam(const EventParams& params, std::string_view name) {
  for (const EventParam& param : params) {
    // The pointer leads into the caller's vector, so it is good only until that vector changes or
    // goes away.
    if (param.name == name) return &param;
  }
  return nullptr;
}

}  // namespace sdk
