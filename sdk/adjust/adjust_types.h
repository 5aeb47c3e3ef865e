// What the toolkit hands the Adjust SDK: the start-up configuration, an event, an ad-revenue
// record, and the attribution the SDK reports back. The app token and event tokens are
// credentials of the service account: nothing here writes them anywhere.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::adjust {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// "sandbox" / "production"; "verbose", "debug", "info", "warn", "error", "assert", "suppress".
std::string_view ToString(AdjustEnvironment environment);
std::string_view ToString(AdjustLogLevel level);

// Ad-revenue sources the SDK knows.
inline constexpr std::string_view kAdRevenueSourceAdMob = "admob_sdk";
inline constexpr std::string_view kAdRevenueSourceAppLovinMax = "applovin_max_sdk";
inline constexpr std::string_view kAdRevenueSourceIronSource = "ironsource_sdk";

// Each field is present only when the attribution provider gave it.
struct AdjustAttribution {
  std::optional<std::string> trackerName;
  std::optional<std::string> trackerToken;
  std::optional<std::string> network;
  std::optional<std::string> campaign;
  std::optional<std::string> adgroup;
  std::optional<std::string> creative;
  std::optional<std::string> clickLabel;
};

// Main thread, at the start of a later frame.
using AttributionCallback = std::function<void(const AdjustAttribution&)>;

struct AdjustConfig {
  // 12 letters or digits, made in the service's console. A credential.
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Sandbox;
  // Whether the Suppress log level may silence the SDK completely.
  bool allowSuppressLogLevel = false;
  AdjustLogLevel logLevel = AdjustLogLevel::Info;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  std::string defaultTracker;
  bool coppaCompliant = false;
  bool costDataInAttribution = false;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  // Apple-only options, carried for the configuration's completeness.
  bool adServices = true;
  bool idfaReading = true;
  bool skanAttribution = true;
  bool linkMe = false;
  // How long the SDK waits for the tracking-consent answer, in seconds.
  double attConsentWaitingSeconds = 0;
  AttributionCallback attributionChanged;
};

struct AdjustEvent {
  explicit AdjustEvent(std::string_view token) : eventToken(token) {}

  void AddPartnerParameter(std::string key, std::string value) {
    partnerParameters.emplace_back(std::move(key), std::move(value));
  }
  void SetRevenue(double amount, std::string currencyCode) {
    revenue = amount;
    currency = std::move(currencyCode);
  }
  void SetCallbackId(std::string id) { callbackId = std::move(id); }

  // 6 letters or digits, made in the service's console. A credential.
  std::string eventToken;
  // The caller's own name for the event. The event log names Adjust events by it (the
  // token is never written), so the toolkit sets it to its event name.
  std::string callbackId;
  std::vector<std::pair<std::string, std::string>> partnerParameters;
  std::optional<double> revenue;  // in currency units
  std::string currency;
};

struct AdjustAdRevenue {
  explicit AdjustAdRevenue(std::string_view revenueSource) : source(revenueSource) {}

  void SetRevenue(double amount, std::string currencyCode) {
    revenue = amount;
    currency = std::move(currencyCode);
  }

  std::string source;             // one of the kAdRevenueSource texts
  std::optional<double> revenue;  // in currency units
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

// Sharing of the player's data with other parties: on or off (none: unchanged), and
// per-partner options.
struct AdjustThirdPartySharing {
  explicit AdjustThirdPartySharing(std::optional<bool> enabled = std::nullopt)
      : isEnabled(enabled) {}
  void AddGranularOption(std::string partnerName, std::string key, std::string value) {
    granularOptions.push_back({std::move(partnerName), std::move(key), std::move(value)});
  }

  struct GranularOption {
    std::string partnerName;
    std::string key;
    std::string value;
  };
  std::optional<bool> isEnabled;
  std::vector<GranularOption> granularOptions;
};

// The SDK's own test hooks; only the options given are applied.
struct AdjustTestOptions {
  std::string testUrlOverwrite;  // where the SDK would send; logged without query
  std::optional<bool> deleteState;
  std::optional<bool> noBackoffWait;
  std::optional<double> timerIntervalSeconds;
};

}  // namespace sdk::adjust
