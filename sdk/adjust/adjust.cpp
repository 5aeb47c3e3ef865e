/*
 * Each call is checked first, then changes the state held by the current Sandbox where it has any
 * to change, and ends as an entry in the current EventLog. The class keeps nothing itself, so
 * replacing the current Sandbox replaces the whole SDK state. InitSdk has to succeed before the
 * tracking, switching and parameter calls do anything; until then CheckStarted turns them away
 * through Refuse, which logs a warning and raises the sandbox's count. Global partner parameters
 * wait in the sandbox until TrackEvent merges them into an event.
 */
#include "sdk/adjust/adjust.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/md5.h"
#include "engine/platform/url.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/common/event_log.h"

namespace sdk::adjust {
namespace {

constexpr std::size_t kAppTokenLength = 12;
constexpr std::size_t kEventTokenLength = 6;
constexpr std::string_view kUnnamedEvent = "adjust_event";

// True for an empty text, so the token checks must test the length as well. The explicit ranges
// accept ASCII only, whatever the locale.
bool IsLettersAndDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Caller texts in our own log lines are cut short and cleaned, so they cannot forge lines.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) {
    // Where char is signed, bytes of 0x80 and above are negative and would pass as control
    // characters; the cast keeps UTF-8 text intact. A line feed becomes a question mark. The cut
    // at 64 counts bytes, so it can split a multi-byte character.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

}  // namespace

void Adjust::Refuse(std::string_view why) {
  ++Sandbox::Current().refusedCalls_;
  engine::Log::Warning("adjust: {}", why);
}

// Callers return at once on false; the refusal has then been logged and counted here, so they must
// not report it again.
bool Adjust::CheckStarted(std::string_view what) {
  if (Sandbox::Current().started()) return true;
  Refuse(std::string(what) + " before the SDK was started; not sent");
  return false;
}

bool Adjust::IsWellFormedAppToken(std::string_view token) {
  return token.size() == kAppTokenLength && IsLettersAndDigits(token);
}

bool Adjust::IsWellFormedEventToken(std::string_view token) {
  return token.size() == kEventTokenLength && IsLettersAndDigits(token);
}

void Adjust::InitSdk(const AdjustConfig& config) {
  Sandbox& sandbox = Sandbox::Current();
  if (sandbox.started()) {
    Refuse("the SDK is already started; this start is ignored");
    return;
  }
  // A missing token is tested before a malformed one only to give it its own message; the length
  // test would reject an empty text too.
  if (config.appToken.empty()) {
    Refuse("no app token is set; the SDK is not started");
    return;
  }
  if (!IsWellFormedAppToken(config.appToken)) {
    Refuse(
        "the app token is set but malformed (it must be 12 letters or digits); "
        "the SDK is not started");
    return;
  }
  // The stored config is the only sandbox state a successful start writes. The refusals above
  // leave it untouched, so a later call with a good token can still start the SDK.
  sandbox.config_ = config;
  engine::Log::Info("adjust: started (app token set, environment {}, log level {})",
                    ToString(config.environment), ToString(config.logLevel));
  EventLog::Current().Record(kServiceAdjust, kKindInit, "sdk",
                             {{"app_token", "set"},
                              {"environment", std::string(ToString(config.environment))},
                              {"log_level", std::string(ToString(config.logLevel))}});
}

bool Adjust::IsInitialized() {
  return Sandbox::Current().started();
}

void Adjust::TrackEvent(const AdjustEvent& event) {
  // The name is settled before any check because every refusal message below quotes it.
  const std::string name = event.callbackId.empty() ? std::string(kUnnamedEvent) : event.callbackId;
  if (!CheckStarted("event '" + Printable(name) + "' tracked")) return;
  if (event.eventToken.empty()) {
    Refuse("event '" + Printable(name) + "' has no event token; not sent");
    return;
  }
  if (!IsWellFormedEventToken(event.eventToken)) {
    Refuse("event '" + Printable(name) +
           "' has a malformed event token (it must be 6 letters or digits); "
           "not sent");
    return;
  }
  // Tested after the token, so a missing or malformed token is reported as such even while the SDK
  // is disabled.
  if (!Sandbox::Current().enabled_) {
    Refuse("event '" + Printable(name) + "' tracked while the SDK is disabled; not sent");
    return;
  }
  EventParams params;
  for (const auto& [key, value] : event.partnerParameters) params.push_back({key, value});
  // Globals fill in only the keys the event lacks: an event with a=1 and globals a=9, b=2 gives
  // a=1, b=2. The search runs over the event's own list, not over params. Keys repeated within the
  // event itself are all kept.
  for (const auto& [key, value] : Sandbox::Current().globalPartner_) {
    const bool own = std::any_of(event.partnerParameters.begin(), event.partnerParameters.end(),
                                 [&key](const auto& p) { return p.first == key; });
    if (!own) params.push_back({key, value});
  }
  // Tests whether an amount was given, not its value, so a revenue of 0 is still recorded with its
  // currency. A currency without an amount is dropped.
  if (event.revenue) {
    params.push_back({"revenue", *event.revenue});
    params.push_back({"currency", event.currency});
  }
  // The count covers the event's own parameters and leaves out the globals merged above.
  engine::Log::Debug("adjust: event '{}' sent (event token set, {} partner parameters)",
                     Printable(name), event.partnerParameters.size());
  // The event log gets the full name; only the log lines use the shortened one.
  EventLog::Current().Record(kServiceAdjust, kKindEvent, name, std::move(params));
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
  if (!CheckStarted("ad revenue tracked")) return;
  if (!Sandbox::Current().enabled_) {
    Refuse("ad revenue tracked while the SDK is disabled; not sent");
    return;
  }
  // The source becomes the name of the entry, so a record without one cannot be filed. Any other
  // text is accepted, as it is not compared with the known sources.
  if (adRevenue.source.empty()) {
    Refuse("ad revenue without a source; not sent");
    return;
  }
  EventParams params;
  if (adRevenue.revenue) {
    params.push_back({"revenue", *adRevenue.revenue});
    params.push_back({"currency", adRevenue.currency});
  }
  // An empty text means the caller did not set it, so its key is left out instead of being
  // recorded blank.
  const auto addText = [&params](std::string_view name, const std::string& value) {
    if (!value.empty()) params.push_back({std::string(name), value});
  };
  addText("ad_revenue_network", adRevenue.adRevenueNetwork);
  addText("ad_revenue_unit", adRevenue.adRevenueUnit);
  addText("ad_revenue_placement", adRevenue.adRevenuePlacement);
  engine::Log::Debug("adjust: ad revenue sent ({})", Printable(adRevenue.source));
  EventLog::Current().Record(kServiceAdjust, kKindAdRevenue, adRevenue.source, std::move(params));
}

void Adjust::ProcessDeeplink(std::string_view url) {
  if (!CheckStarted("deep link processed")) return;
  // The reduced address is made once and used for both outputs, so the query of the link reaches
  // neither of them.
  const std::string loggable = engine::LoggableUrl(url);
  engine::Log::Debug("adjust: deep link {}", loggable);
  EventLog::Current().Record(kServiceAdjust, "deeplink", "open", {{"url", loggable}});
}

namespace {

constexpr std::string_view kSdkVersion = "adjust-sandbox-1";

// The explicit 64-bit integer makes flags appear as the numbers 1 and 0 in the event log.
sdk::EventValue Flag(bool value) {
  return std::int64_t{value ? 1 : 0};
}

// Keeps keys unique and in the order they were first added: a=1, b=2, then a=3 leaves a=3, b=2.
// The scan is linear, and TrackEvent relies on there being no duplicates, since it compares
// globals only with the event's own keys.
void SetParameter(std::vector<std::pair<std::string, std::string>>& list, std::string_view key,
                  std::string_view value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = std::string(value);
      return;
    }
  }
  list.emplace_back(std::string(key), std::string(value));
}

}  // namespace

void Adjust::Enable() {
  if (!CheckStarted("enable")) return;
  // Calling this while already enabled changes nothing but still adds an entry, so the event log
  // shows calls, not changes of state.
  Sandbox::Current().enabled_ = true;
  EventLog::Current().Record(kServiceAdjust, "state", "enabled", {{"value", Flag(true)}});
}

void Adjust::Disable() {
  if (!CheckStarted("disable")) return;
  Sandbox::Current().enabled_ = false;
  EventLog::Current().Record(kServiceAdjust, "state", "enabled", {{"value", Flag(false)}});
}

bool Adjust::IsEnabled() {
  return Sandbox::Current().started() && Sandbox::Current().enabled_;
}

void Adjust::SwitchToOfflineMode() {
  if (!CheckStarted("offline mode")) return;
  Sandbox::Current().offline_ = true;
  EventLog::Current().Record(kServiceAdjust, "state", "offline_mode", {{"value", Flag(true)}});
}

void Adjust::SwitchBackToOnlineMode() {
  if (!CheckStarted("online mode")) return;
  Sandbox::Current().offline_ = false;
  EventLog::Current().Record(kServiceAdjust, "state", "offline_mode", {{"value", Flag(false)}});
}

void Adjust::SetPushToken(std::string_view token) {
  if (!CheckStarted("push token")) return;
  if (token.empty()) {
    Refuse("an empty push token; not set");
    return;
  }
  // Only the fact that a token was given is kept; its text is neither stored nor logged.
  Sandbox::Current().pushTokenSet_ = true;
  EventLog::Current().Record(kServiceAdjust, "push_token", "set", {{"token", "set"}});
}

void Adjust::GdprForgetMe() {
  if (!CheckStarted("forget-me request")) return;
  EventLog::Current().Record(kServiceAdjust, "forget_me", "gdpr");
}

void Adjust::AddGlobalPartnerParameter(std::string_view key, std::string_view value) {
  if (!CheckStarted("global partner parameter")) return;
  if (key.empty()) {
    Refuse("a global partner parameter without a key; not added");
    return;
  }
  SetParameter(Sandbox::Current().globalPartner_, key, value);
  EventLog::Current().Record(
      kServiceAdjust, "global_parameter", "partner",
      {{"action", "add"}, {"key", std::string(key)}, {"value", std::string(value)}});
}

void Adjust::RemoveGlobalPartnerParameter(std::string_view key) {
  if (!CheckStarted("global partner parameter removal")) return;
  // Removing a key that was never added erases nothing, is not refused, and is recorded all the
  // same.
  std::erase_if(Sandbox::Current().globalPartner_, [key](const auto& p) { return p.first == key; });
  EventLog::Current().Record(kServiceAdjust, "global_parameter", "partner",
                             {{"action", "remove"}, {"key", std::string(key)}});
}

void Adjust::RemoveGlobalPartnerParameters() {
  if (!CheckStarted("global partner parameters removal")) return;
  Sandbox::Current().globalPartner_.clear();
  EventLog::Current().Record(kServiceAdjust, "global_parameter", "partner",
                             {{"action", "remove_all"}});
}

void Adjust::AddGlobalCallbackParameter(std::string_view key, std::string_view value) {
  if (!CheckStarted("global callback parameter")) return;
  if (key.empty()) {
    Refuse("a global callback parameter without a key; not added");
    return;
  }
  // Callback parameters have a list of their own, so one key can hold different values here and
  // among the partner parameters.
  SetParameter(Sandbox::Current().globalCallback_, key, value);
  EventLog::Current().Record(
      kServiceAdjust, "global_parameter", "callback",
      {{"action", "add"}, {"key", std::string(key)}, {"value", std::string(value)}});
}

void Adjust::RemoveGlobalCallbackParameter(std::string_view key) {
  if (!CheckStarted("global callback parameter removal")) return;
  std::erase_if(Sandbox::Current().globalCallback_,
                [key](const auto& p) { return p.first == key; });
  EventLog::Current().Record(kServiceAdjust, "global_parameter", "callback",
                             {{"action", "remove"}, {"key", std::string(key)}});
}

void Adjust::RemoveGlobalCallbackParameters() {
  if (!CheckStarted("global callback parameters removal")) return;
  Sandbox::Current().globalCallback_.clear();
  EventLog::Current().Record(kServiceAdjust, "global_parameter", "callback",
                             {{"action", "remove_all"}});
}

void Adjust::TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
  if (!CheckStarted("third-party sharing")) return;
  EventParams params;
  // Three cases: true records 1, false records 0, and no value records no "enabled" key at all.
  // Granular options are added in any of them; partner p with key k and value v becomes "p.k" = v.
  if (sharing.isEnabled) params.push_back({"enabled", Flag(*sharing.isEnabled)});
  for (const auto& option : sharing.granularOptions) {
    params.push_back({option.partnerName + "." + option.key, option.value});
  }
  EventLog::Current().Record(kServiceAdjust, "third_party_sharing", "sharing", std::move(params));
}

void Adjust::TrackMeasurementConsent(bool consent) {
  if (!CheckStarted("measurement consent")) return;
  Sandbox::Current().measurementConsent_ = consent;
  EventLog::Current().Record(kServiceAdjust, "measurement_consent", "consent",
                             {{"value", Flag(consent)}});
}

// This call does not ask CheckStarted, so options can be given before the start. An entry is
// written even when no option is set.
void Adjust::SetTestOptions(const AdjustTestOptions& options) {
  EventParams params;
  if (!options.testUrlOverwrite.empty()) {
    params.push_back({"test_url", engine::LoggableUrl(options.testUrlOverwrite)});
  }
  if (options.deleteState) params.push_back({"delete_state", Flag(*options.deleteState)});
  if (options.noBackoffWait) params.push_back({"no_backoff_wait", Flag(*options.noBackoffWait)});
  if (options.timerIntervalSeconds) {
    params.push_back({"timer_interval", *options.timerIntervalSeconds});
  }
  EventLog::Current().Record(kServiceAdjust, "test_options", "set", std::move(params));
}

// The getters answer none before the start without going through Refuse, so asking early adds no
// warning and no refused call.
std::optional<std::string> Adjust::GetAdid() {
  if (!Sandbox::Current().started()) return std::nullopt;
  engine::AndroidBridge* bridge = engine::Service<engine::AndroidBridge>::TryCurrent();
  // The hash depends only on its input, so repeated calls agree. Without a bridge the input is the
  // fixed text "adjust:sandbox", which gives every such run the same id.
  return engine::Md5Hex("adjust:" + (bridge ? bridge->SecureAndroidId() : std::string("sandbox")));
}

std::optional<AdjustAttribution> Adjust::GetAttribution() {
  if (!Sandbox::Current().started()) return std::nullopt;
  return Sandbox::Current().attribution_;
}

std::optional<std::string> Adjust::GetGoogleAdId() {
  return std::nullopt;
}

std::string Adjust::GetSdkVersion() {
  return std::string(kSdkVersion);
}

}  // namespace sdk::adjust
