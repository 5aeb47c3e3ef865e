// KobuAdjust: the wrapper of the Adjust attribution SDK. It starts the SDK from the Adjust
// settings asset, maps toolkit event names to Adjust event tokens (only names with a token
// reach Adjust), sends events with partner parameters and reports ad revenue by source.
// Tokens are credentials: no log line carries one, the lines say whether a token is set.
// Every SDK failure is caught here. A component on a persistent object "KobuAdjust", made on
// first use. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/adjust/adjust_types.h"
#include "toolkit/analytics/adjust_settings_data.h"
#include "toolkit/analytics/analytics_params.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

class KobuAdjust : public PersistentLazySingleton<KobuAdjust> {
 public:
  static constexpr const char* kObjectName = "KobuAdjust";
  // When set and not empty, the app token; it takes the asset's place.
  static constexpr const char* kAppTokenVariable = "ARCHERY_ADJUST_APP_TOKEN";

  // Instance(): made on first use; null once it was destroyed in this run. Valid until the
  // frame ends.

  // Once per process: loads the settings and, unless the asset is missing, Adjust is off or
  // the SDK is to be started manually, starts the SDK.
  void Initialize();
  // The token of the first table entry named `_eventName` (exact), else none.
  std::optional<std::string> GetToken(std::string_view _eventName) const;
  // One event with at most one partner parameter (none when the value is none).
  void LogEvent(std::string_view eventName, std::string_view paramName,
                const ObjectValue& paramValue);
  // One event with a partner parameter per given value, in order.
  void LogEvent(std::string_view eventName, const ObjectParams& parameters);
  // One event carrying revenue in currency units.
  void LogImpressionEvent(std::string_view eventName, double revenue,
                          std::string_view currencyCode);
  // One ad-revenue record; the source follows `network` ("Admob", "AppLovin", "IronSource").
  // No event token is needed.
  void LogRevenue(std::string_view network, std::string_view monetizationNetwork,
                  std::string_view adType, double value, std::string_view currencyCode,
                  std::string_view AdUnitIdentifier);
  void AttributionChangedCallback(const sdk::adjust::AdjustAttribution& attribution);
  // The event's debug line: its name and whether a token was found, never the token.
  void LogDebug(std::string_view eventName, std::string_view token) const;

  // A link that opened the app, handed to the SDK (the composition root forwards the
  // platform's deep links here).
  static void ProcessDeeplink(std::string_view url);
  // Apple only: logs that and answers -1.
  static int GetAppTrackingAuthorizationStatus();

  bool EnableAdjust = false;

  // Set by the first Initialize; cleared when the instance is destroyed with its world.
  static inline bool initialized = false;

 protected:
  void OnDestroy() override;

 private:
  void Track(std::string_view eventName, sdk::adjust::AdjustEvent event, const std::string& token);

  bool enableDebug = false;
  std::vector<CustomAdjustEvent> customAdjustEvents;
  std::optional<AdjustSettingsData> adjustSettingsData;
  // The SDK options as copied from the asset.
  bool startManually = true;
  std::string appToken;
  sdk::adjust::AdjustEnvironment environment = sdk::adjust::AdjustEnvironment::Sandbox;
  sdk::adjust::AdjustLogLevel logLevel = sdk::adjust::AdjustLogLevel::Info;
  bool coppaCompliance = false;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  bool costDataInAttribution = false;
  bool linkMe = false;
  std::string defaultTracker;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  bool adServices = true;
  bool idfaReading = true;
  bool skanAttribution = true;
};

}  // namespace KobuToolKit
