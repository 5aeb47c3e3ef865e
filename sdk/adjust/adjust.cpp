#include "sdk/adjust/adjust.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/url.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/common/event_log.h"

namespace sdk::adjust {
namespace {

constexpr std::size_t kAppTokenLength = 12;
constexpr std::size_t kEventTokenLength = 6;
constexpr std::string_view kUnnamedEvent = "adjust_event";

bool IsLettersAndDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Caller texts in our own log lines are cut short and cleaned, so they cannot forge lines.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) {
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
  EventParams params;
  for (const auto& [key, value] : event.partnerParameters) params.push_back({key, value});
  if (event.revenue) {
    params.push_back({"revenue", *event.revenue});
    params.push_back({"currency", event.currency});
  }
  engine::Log::Debug("adjust: event '{}' sent (event token set, {} partner parameters)",
                     Printable(name), event.partnerParameters.size());
  EventLog::Current().Record(kServiceAdjust, kKindEvent, name, std::move(params));
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
  if (!CheckStarted("ad revenue tracked")) return;
  if (adRevenue.source.empty()) {
    Refuse("ad revenue without a source; not sent");
    return;
  }
  EventParams params;
  if (adRevenue.revenue) {
    params.push_back({"revenue", *adRevenue.revenue});
    params.push_back({"currency", adRevenue.currency});
  }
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
  const std::string loggable = engine::LoggableUrl(url);
  engine::Log::Debug("adjust: deep link {}", loggable);
  EventLog::Current().Record(kServiceAdjust, "deeplink", "open", {{"url", loggable}});
}

}  // namespace sdk::adjust
