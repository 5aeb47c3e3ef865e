// KobuByteBrew keeps the toolkit's interface to ByteBrew; in this system ByteBrew receives
// nothing, so every operation, start-up included, does nothing.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "toolkit/analytics/analytics_params.h"

namespace KobuToolKit {

class KobuByteBrew : public engine::Behaviour {
 public:
  bool enableByteBrew = false;
  static inline bool initialized = false;

  void Initialize() {}
  void LogEvent(std::string_view) {}
  void LogEvent(std::string_view, std::string_view, const ObjectValue&) {}
  void LogEvent(std::string_view, const ObjectParams&) {}
  void LogImpressionEvent(std::string_view, double, std::string_view) {}
};

}  // namespace KobuToolKit
