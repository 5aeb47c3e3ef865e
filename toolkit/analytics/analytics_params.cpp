/*
 * Turns the hub's variant values into SDK event parameters: ObjectText alone decides the text
 * form, ToTextEventParams applies it to each value, and ToTypedEventParams applies it only to what
 * is left once the numbers are taken out.
 */
#include "toolkit/analytics/analytics_params.h"

#include <fmt/format.h>

namespace KobuToolKit {

std::optional<std::string> ObjectText(const ObjectValue& value) {
  struct Visitor {
    std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
    std::optional<std::string> operator()(const std::string& text) const { return text; }
    std::optional<std::string> operator()(std::int64_t number) const {
      return fmt::format("{}", number);
    }
    std::optional<std::string> operator()(double number) const {
      return sdk::ValueText(sdk::EventValue(number));
    }
    // A separate overload, so that true does not turn into the number 1.
    std::optional<std::string> operator()(bool flag) const {
      return std::string(flag ? "True" : "False");
    }
  };
  return std::visit(Visitor{}, value);
}

sdk::EventParams ToTextEventParams(const ObjectParams& params) {
  sdk::EventParams out;
  for (const auto& [name, value] : params) {
    if (std::optional<std::string> text = ObjectText(value)) {
      // The name is copied because the caller's list is const; the text is a fresh local and can
      // be moved.
      out.push_back(sdk::EventParam{name, std::move(*text)});
    }
  }
  return out;
}

sdk::EventParams ToTypedEventParams(const ObjectParams& params) {
  sdk::EventParams out;
  for (const auto& [name, value] : params) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      out.push_back(sdk::EventParam{name, *number});
    } else if (const auto* real = std::get_if<double>(&value)) {
      // Only text, bool and no value get past this branch; the last yields no text, so the result
      // can be shorter than the input.
      out.push_back(sdk::EventParam{name, *real});
    } else if (std::optional<std::string> text = ObjectText(value)) {
      out.push_back(sdk::EventParam{name, std::move(*text)});
    }
  }
  return out;
}

}  // namespace KobuToolKit
