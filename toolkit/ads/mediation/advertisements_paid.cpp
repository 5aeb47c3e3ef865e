// Paid impressions (the OnPaid hook, the level's revenue, Firebase impression events, Adjust
// ad revenue by source), error-message shortening and the native controllers' consent.
#include <utility>

#include "engine/core/log.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_level_tracking.h"

namespace KobuToolKit {

// Passes one paid impression on to each consumer of revenue: the OnPaid hook first, then the
// running level's total, the analytics and the attribution. Each of the last three is skipped on
// its own when its object is absent, so one missing service does not cost the others the event.
void Advertisements::HandlePaidEvent(SupportedAdvertisers advertiser, SupportedAdTypes adType,
                                     AdPaidData paidData) {
  const std::string network(MemberName(advertiser));
  const std::string type(MemberName(adType));
  OnPaid(network, type, paidData);
  if (KobuLevelTracking* tracker = KobuFirebase::LevelTracking()) {
    // Adds to the level's sum, so impressions of 0.002 and 0.003 in one level give 0.005.
    if (tracker->eventLevelPlay) tracker->eventLevelPlay->revenueInLevel += paidData.Value;
  }
  if (KobuAnalytics* analytics = KobuFirebase::Analytics()) {
    analytics->LogAdImpression(network, type, paidData.Mediation, paidData.AdUnit, paidData.Value,
                               paidData.MicroValue, paidData.CurrencyCode);
  }
  // Attribution reports the revenue even when analytics cannot.
  if (KobuAdjust* adjust = KobuAdjust::Instance()) {
    adjust->LogRevenue(network, paidData.Mediation, type, paidData.Value, paidData.CurrencyCode,
                       paidData.AdUnit);
  }
}

std::string Advertisements::ConvertErrorMessage(std::string_view errorMessage) {
  // The namespace qualifier is needed: the bare name would find this member first and call itself
  // without end.
  return KobuToolKit::ConvertErrorMessage(errorMessage);
}

void Advertisements::PublishNativeConsent(const NativeConsent& consent) {
  // Stored before the check for listeners, so the value is kept even when nobody is subscribed
  // yet.
  nativeConsent = consent;
  if (OnNativeConsent.empty()) {
    DebugLine("No native ad controller yet; its consent is kept for when it comes");
    return;
  }
  OnNativeConsent(consent);
}

}  // namespace KobuToolKit
