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
// Main thread only.
#pragma once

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

  static bool IsWellFormedAppToken(std::string_view token);
  static bool IsWellFormedEventToken(std::string_view token);

 private:
  // Logs why a call was not carried out and counts it on the current sandbox.
  static void Refuse(std::string_view why);
  static bool CheckStarted(std::string_view what);
};

}  // namespace sdk::adjust
