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
  // platform's deep links here). Only "scheme:..." addresses of at most kMaxDeeplinkLength
  // characters without spaces or control characters are handed over; others are logged.
  static void ProcessDeeplink(std::string_view url);
  static constexpr std::size_t kMaxDeeplinkLength = 2048;
  // The link the app was launched through (the composition root sets it before the boot);
  // Initialize takes it and hands it to ProcessDeeplink once the SDK has started (with
  // Adjust off or started by hand it is dropped).
  static void SetLaunchDeeplink(std::string_view url) { launchDeeplink = std::string(url); }

  // Pass-throughs to the SDK: each hands its arguments over and nothing else (the stand-in
  // records them). Nothing in the game calls them.
  static void Enable();
  static void Disable();
  static bool IsEnabled();
  static void SwitchToOfflineMode();
  static void SwitchBackToOnlineMode();
  // The push service's token: a credential, never logged.
  static void SetPushToken(std::string_view token);
  static void GdprForgetMe();
  static void AddGlobalPartnerParameter(std::string_view key, std::string_view value);
  static void RemoveGlobalPartnerParameter(std::string_view key);
  static void RemoveGlobalPartnerParameters();
  static void AddGlobalCallbackParameter(std::string_view key, std::string_view value);
  static void RemoveGlobalCallbackParameter(std::string_view key);
  static void RemoveGlobalCallbackParameters();
  static void TrackThirdPartySharing(const sdk::adjust::AdjustThirdPartySharing& sharing);
  static void TrackMeasurementConsent(bool consent);
  static void SetTestOptions(const sdk::adjust::AdjustTestOptions& options);
  // Identifiers; none when the SDK has none (or failed).
  static std::optional<std::string> GetAdid();
  static std::optional<sdk::adjust::AdjustAttribution> GetAttribution();
  static std::optional<std::string> GetGoogleAdId();
  static std::string GetSdkVersion();
  // Apple only: each logs that and does nothing (the status answers -1, the ids none).
  static int GetAppTrackingAuthorizationStatus();
  static void RequestAppTrackingAuthorization();
  static std::optional<std::string> GetIdfa();
  static std::optional<std::string> GetIdfv();

  bool EnableAdjust = false;

  // Set by the first Initialize; cleared when the instance is destroyed with its world.
  static inline bool initialized = false;
  static inline std::string launchDeeplink;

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
