// RecordingAdsManager: the mediation manager as a network adapter sees it, for the adapters'
// own tests. It records every handler call (in order, "HandlePaidEvent" included), every
// paid event, probe, collapsible-banner stamp and native-consent hand-over the adapter
// makes, and answers the probe and the collapsible query from flags the test sets.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/ads/adapters/ads_manager.h"

namespace KobuToolKit::testing {

class RecordingAdsManager : public AdsManager {
 public:
  struct Step {
    std::string handler;
    AdEventData data;
  };
  struct Paid {
    SupportedAdvertisers advertiser;
    SupportedAdTypes type;
    AdPaidData data;
  };

  // ---- what the adapter did ----
  std::vector<Step> steps;
  std::vector<Paid> paid;
  std::vector<NativeConsent> nativeConsents;
  int collapsibleShows = 0;
  int probes = 0;

  // ---- script ----
  bool canShowCollapsible = true;
  // What the quick probe answers (on the next frame).
  bool probeReachable = true;

  void GiveManualGoAhead() { RaiseLoadAdManual(); }

  // The handler names recorded since `from`, optionally only those whose name contains
  // `filter`.
  std::vector<std::string> Handlers(std::size_t from = 0, std::string_view filter = {}) const;
  // The last call of `handler`; null when there was none.
  const Step* Last(std::string_view handler) const;
  int Count(std::string_view handler) const;

#define ARCHERY_RECORD(name)                   \
  void name(AdEventData data) override {       \
    steps.push_back({#name, std::move(data)}); \
  }
  ARCHERY_RECORD(HandleBannerCallLoad)
  ARCHERY_RECORD(HandleBannerRequest)
  ARCHERY_RECORD(HandleBannerLoaded)
  ARCHERY_RECORD(HandleBannerLoadFailed)
  ARCHERY_RECORD(HandleBannerCallShow)
  ARCHERY_RECORD(HandleBannerShow)
  ARCHERY_RECORD(HandleBannerClicked)
  ARCHERY_RECORD(HandleBannerOpen)
  ARCHERY_RECORD(HandleBannerPaid)
  ARCHERY_RECORD(HandleInterstitialCallLoad)
  ARCHERY_RECORD(HandleInterstitialRequest)
  ARCHERY_RECORD(HandleInterstitialLoaded)
  ARCHERY_RECORD(HandleInterstitialLoadFailed)
  ARCHERY_RECORD(HandleInterstitialCallShow)
  ARCHERY_RECORD(HandleInterstitialOpen)
  ARCHERY_RECORD(HandleInterstitialShowFailed)
  ARCHERY_RECORD(HandleInterstitialClosed)
  ARCHERY_RECORD(HandleInterstitialClicked)
  ARCHERY_RECORD(HandleInterstitialPaid)
  ARCHERY_RECORD(HandleRewardedCallLoad)
  ARCHERY_RECORD(HandleRewardedRequest)
  ARCHERY_RECORD(HandleRewardedLoaded)
  ARCHERY_RECORD(HandleRewardedLoadFailed)
  ARCHERY_RECORD(HandleRewardedCallShow)
  ARCHERY_RECORD(HandleRewardedOpen)
  ARCHERY_RECORD(HandleRewardShowFailed)
  ARCHERY_RECORD(HandleRewardedClicked)
  ARCHERY_RECORD(HandleRewardedClosed)
  ARCHERY_RECORD(HandleRewardedPaid)
  ARCHERY_RECORD(HandleRewardedRecieve)
  ARCHERY_RECORD(HandleAppOpenCallLoad)
  ARCHERY_RECORD(HandleAppOpenRequest)
  ARCHERY_RECORD(HandleAppOpenLoaded)
  ARCHERY_RECORD(HandleAppOpenLoadFailed)
  ARCHERY_RECORD(HandleAppOpenCallShow)
  ARCHERY_RECORD(HandleAppOpenOpen)
  ARCHERY_RECORD(HandleAppOpenShowFailed)
  ARCHERY_RECORD(HandleAppOpenClicked)
  ARCHERY_RECORD(HandleAppOpenPaid)
  ARCHERY_RECORD(HandleAppOpenClosed)
  ARCHERY_RECORD(HandleNativeCallLoad)
  ARCHERY_RECORD(HandleNativeRequest)
  ARCHERY_RECORD(HandleNativeLoaded)
  ARCHERY_RECORD(HandleNativeOpen)
  ARCHERY_RECORD(HandleNativeAdLoadFailed)
  ARCHERY_RECORD(HandleNativeAdCallShow)
  ARCHERY_RECORD(HandleNativeClicked)
  ARCHERY_RECORD(HandleMrecCreate)
  ARCHERY_RECORD(HandleMrecLoad)
  ARCHERY_RECORD(HandleMrecLoaded)
  ARCHERY_RECORD(HandleMrecLoadFailed)
  ARCHERY_RECORD(HandleMrecClicked)
  ARCHERY_RECORD(HandleMrecPaid)
  ARCHERY_RECORD(HandleMrecOpened)
  ARCHERY_RECORD(HandleMrecClosed)
#undef ARCHERY_RECORD
  void HandNativeShowing() override {}

  void HandlePaidEvent(SupportedAdvertisers advertiser, SupportedAdTypes type,
                       AdPaidData data) override;
  // Answers on the next frame, as the real probe answers later.
  void CheckInternetAvailability(std::function<void()> success,
                                 std::function<void()> fail) override;
  bool CanShowCollapsibleBanner() const override {
    return canShowCollapsible;
  }
  void SetTimeShowCollapsibleBanner() override {
    ++collapsibleShows;
  }
  void PublishNativeConsent(const NativeConsent& consent) override {
    nativeConsents.push_back(consent);
  }
};

}  // namespace KobuToolKit::testing
