// KobuAppsflyer keeps the toolkit's interface to AppsFlyer; in this system AppsFlyer receives
// nothing, so every operation does nothing and the switches are carried only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "toolkit/analytics/analytics_params.h"

namespace KobuToolKit {

class KobuAppsflyer : public engine::Behaviour {
 public:
  bool EnableDebug = false;
  bool EnableAppsFlyer = false;
  bool EnableAppsFlyerPaidEvent = false;
  bool EnableAppsFlyerAllEvent = false;

  void LogRevenue(std::string_view, std::string_view, std::string_view, double, std::string_view) {}
  void LogEvent(std::string_view, std::string_view, const ObjectValue&) {}
  void LogEvent(std::string_view, const ObjectParams&) {}
};

}  // namespace KobuToolKit
