// The Adjust SDK stand-in: start-up, events and ad revenue, each recorded in the event log
// (service "adjust") as it would be sent. Like the real SDK it sends nothing before it is
// started, and refuses a malformed app token (not 12 letters or digits) or event token (not
// 6). Tokens never appear in a log line or the event log: the log says "token set".
// Event log entries:
//   init        name "sdk", params app_token ("set"), environment, log_level
//   event       name = the event's callbackId ("adjust_event" without one), params = the
//               partner parameters in order, then revenue (double) and currency when set
//   ad_revenue  name = the source, params revenue, currency, ad_revenue_network,
//               ad_revenue_unit, ad_revenue_placement (those that are set)
//   deeplink    name "open", params url (scheme, host and path only)
//   state       name "enabled" or "offline_mode", params value (1 or 0)
//   push_token  name "set", params token ("set")
//   forget_me   name "gdpr"
//   global_parameter  name "partner" or "callback", params action ("add", "remove",
//               "remove_all"), then key and value as given
//   third_party_sharing  name "sharing", params enabled (when given), then one
//               "<partner>.<key>" per granular option, in order
//   measurement_consent  name "consent", params value (1 or 0)
//   test_options  name "set", params the options given (url without its query)
// While the SDK is disabled no event or ad revenue is sent (refused). Global partner
// parameters travel with every event after its own (the event's own win on the same key).
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/adjust/adjust_types.h"

namespace sdk::adjust {

class Adjust {
 public:
  // Starts the SDK once; a second start is logged and ignored. A missing or malformed app
  // token is logged (without its value) and leaves the SDK stopped.
  static void InitSdk(const AdjustConfig& config);
  static bool IsInitialized();
  static void TrackEvent(const AdjustEvent& event);
  static void TrackAdRevenue(const AdjustAdRevenue& adRevenue);
  // A link that opened the app; only its scheme, host and path are recorded.
  static void ProcessDeeplink(std::string_view url);

  // Pass-throughs; each is refused (logged) before the SDK is started.
  static void Enable();
  static void Disable();
  // False before the start.
  static bool IsEnabled();
  static void SwitchToOfflineMode();
  static void SwitchBackToOnlineMode();
  // A credential of the push service: recorded as "set" only.
  static void SetPushToken(std::string_view token);
  static void GdprForgetMe();
  static void AddGlobalPartnerParameter(std::string_view key, std::string_view value);
  static void RemoveGlobalPartnerParameter(std::string_view key);
  static void RemoveGlobalPartnerParameters();
  static void AddGlobalCallbackParameter(std::string_view key, std::string_view value);
  static void RemoveGlobalCallbackParameter(std::string_view key);
  static void RemoveGlobalCallbackParameters();
  static void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing);
  static void TrackMeasurementConsent(bool consent);
  static void SetTestOptions(const AdjustTestOptions& options);
  // Identifiers, answered at once; none before the start. The device id is the same for
  // one install (made from the Android ID when the bridge is in use).
  static std::optional<std::string> GetAdid();
  // The attribution last reported, or none.
  static std::optional<AdjustAttribution> GetAttribution();
  // The sandbox device has no advertising id: none.
  static std::optional<std::string> GetGoogleAdId();
  static std::string GetSdkVersion();

  static bool IsWellFormedAppToken(std::string_view token);
  static bool IsWellFormedEventToken(std::string_view token);

 private:
  // Logs why a call was not carried out and counts it on the current sandbox.
  static void Refuse(std::string_view why);
  static bool CheckStarted(std::string_view what);
};

}  // namespace sdk::adjust
