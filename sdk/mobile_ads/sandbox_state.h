// What the AdMob sandbox's parts share: the profile and its request counters, the consent
// platform's state and what is on screen. The sandbox owns it; its ads, banner views and
// forms hold it weakly, so those that outlive the sandbox go quiet instead of dangling.
// Internal to sdk/mobile_ads. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/common/ad_profile.h"
#include "sdk/common/event_param.h"
#include "sdk/mobile_ads/ad_types.h"
#include "sdk/mobile_ads/consent.h"

namespace sdk::mobile_ads::detail {

class SandboxFullScreenAd;
class SandboxConsentForm;

struct SandboxState {
  AdNetworkProfile profile = AdNetworkProfile::Filling(AdNetworkDefaults::Admob());
  // Load requests that reached the network, per format and ad unit.
  std::map<std::pair<AdFormat, std::string>, std::size_t, std::less<>> requests;
  std::uint64_t nextResponse = 1;
  bool initialized = false;
  ConsentStatus consentStatus = ConsentStatus::Unknown;
  std::optional<ConsentAnswer> consentAnswer;
  std::weak_ptr<SandboxFullScreenAd> showing;
  std::weak_ptr<SandboxConsentForm> formShowing;

  // The next outcome for `unit` of `format`, counting the request.
  AdOutcome TakeOutcome(AdFormat format, const std::string& unit);
  ResponseInfo NewResponse(const AdOutcome& outcome);
  AdError LoadError(const AdOutcome& outcome) const;
  AdError OfflineError() const;
  AdError ShowError(const AdOutcome& outcome) const;
  AdError ShowError(std::string message) const;
};

// Whether the engine reports no network at all.
bool IsOffline();
// One line of the event log: service "admob", kind "sdk".
void Record(std::string_view name, EventParams params = {});
AdValue PaidValue(const AdPaidOutcome& paid);
// The paid value's parameters for the event log: micros, currency, precision.
void AppendPaid(EventParams& params, const AdValue& value);
// Parameters of a load request: the unit, then each extra in order.
EventParams RequestParams(std::string_view unit, const AdRequest& request);

}  // namespace sdk::mobile_ads::detail
