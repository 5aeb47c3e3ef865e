// Firebase Analytics: events with typed parameters and user properties, written to the event
// log (service "firebase") as the service would receive them. The service's limits apply:
// an event or property name must be 1 to 40 characters (24 for properties) of letters,
// digits and '_', start with a letter and not start with "firebase_", "google_" or "ga_";
// a bad event name drops the event, a bad parameter name drops the parameter, parameters
// past the 25th are dropped, texts are cut to 100 characters and a property value longer
// than 36 characters drops the property. Each drop or cut is logged as a warning.
// Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "sdk/common/event_param.h"

namespace sdk::firebase {

class Analytics {
 public:
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxPropertyNameLength = 24;
  static constexpr std::size_t kMaxParameters = 25;
  static constexpr std::size_t kMaxTextLength = 100;
  static constexpr std::size_t kMaxPropertyValueLength = 36;

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view paramName,
                       std::string_view paramValue);
  static void LogEvent(std::string_view name, std::string_view paramName, double paramValue);
  template <std::integral T>
  requires(!std::same_as<T, bool>) static void LogEvent(std::string_view name,
                                                        std::string_view paramName, T paramValue) {
    LogEvent(name, EventParams{{std::string(paramName), static_cast<std::int64_t>(paramValue)}});
  }
  // Parameters in the given order, each keeping its kind.
  static void LogEvent(std::string_view name, const EventParams& params);

  // Entry kind "user_property", params {"value": value}.
  static void SetUserProperty(std::string_view name, std::string_view value);

  // The name rule above, for callers that want to check before sending.
  static bool IsValidName(std::string_view name, std::size_t maxLength = kMaxNameLength);
};

}  // namespace sdk::firebase
