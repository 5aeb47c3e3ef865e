/*
 * Turns the profile's settings into the outcomes, responses and errors that the sandbox's ads
 * deliver, and writes their event log lines. A load draws its outcome by a running count per
 * format and unit; what the outcome leaves unset is filled from the profile's defaults. The
 * request counters and the response number are the state that changes here, and nothing locks
 * them.
 */
#include "sdk/mobile_ads/sandbox_state.h"

#include <fmt/format.h>

#include "engine/platform/network.h"
#include "sdk/common/event_log.h"

namespace sdk::mobile_ads::detail {

// The count passed on is the number of earlier requests: the first one for a format and unit
// passes 0, the second 1. A pair not seen before starts at 0 because the map creates its entry on
// access.
AdOutcome SandboxState::TakeOutcome(AdFormat format, const std::string& unit) {
  std::size_t& count = requests[{format, unit}];
  AdOutcome outcome = profile.Outcome(format, unit, count);
  ++count;
  return outcome;
}

// Uses up a response number, so ids run sandbox-admob-1, sandbox-admob-2 and so on across formats
// and units.
ResponseInfo SandboxState::NewResponse(const AdOutcome& outcome) {
  ResponseInfo info;
  info.responseId = fmt::format("sandbox-admob-{}", nextResponse++);
  info.adSourceName = outcome.source.empty() ? profile.defaults.source : outcome.source;
  return info;
}

// Takes the outcome's own code and message where given, else the no-fill defaults. The id shows
// the current response number without advancing it: with nextResponse at 3, the failure reads
// sandbox-admob-failed-3 and the next fill is still sandbox-admob-3.
AdError SandboxState::LoadError(const AdOutcome& outcome) const {
  AdError error;
  error.code = outcome.code.value_or(profile.defaults.noFillCode);
  error.message = outcome.error.empty() ? profile.defaults.noFillMessage : outcome.error;
  ResponseInfo info;
  info.responseId = fmt::format("sandbox-admob-failed-{}", nextResponse);
  error.response = info;
  return error;
}

// Carries no response info, unlike LoadError, as the request got no answer from a network.
AdError SandboxState::OfflineError() const {
  AdError error;
  error.code = profile.defaults.offlineCode;
  error.message = profile.defaults.offlineMessage;
  return error;
}

AdError SandboxState::ShowError(const AdOutcome& outcome) const {
  return ShowError(outcome.showError.empty() ? profile.defaults.showErrorMessage
                                             : outcome.showError);
}

// The code is the profile's default whichever overload is called; an outcome can change the
// message but not the code.
AdError SandboxState::ShowError(std::string message) const {
  AdError error;
  error.code = profile.defaults.showErrorCode;
  error.message = std::move(message);
  return error;
}

bool IsOffline() {
  return engine::Network::Reachability() == engine::NetworkReachability::NotReachable;
}

void Record(std::string_view name, EventParams params) {
  EventLog::Current().Record(kService, kKindSdk, name, std::move(params));
}

AdValue PaidValue(const AdPaidOutcome& paid) {
  AdValue value;
  value.valueMicros = paid.micros;
  value.currencyCode = paid.currency;
  value.precision = PrecisionFromString(paid.precision);
  return value;
}

void AppendPaid(EventParams& params, const AdValue& value) {
  params.push_back({"micros", value.valueMicros});
  params.push_back({"currency", value.currencyCode});
  params.push_back({"precision", std::string(ToString(value.precision))});
}

// An extra that is itself named "unit" is added as a second entry and does not replace the first.
EventParams RequestParams(std::string_view unit, const AdRequest& request) {
  EventParams params;
  params.push_back({"unit", std::string(unit)});
  for (const auto& [key, value] : request.extras) params.push_back({key, value});
  return params;
}

}  // namespace sdk::mobile_ads::detail
