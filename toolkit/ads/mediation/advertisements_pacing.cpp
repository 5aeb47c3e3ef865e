// Pacing of interstitials and app-open ads on game time, the eligibility verdict and the
// "call_show" step, and the delayed full-screen show that every format goes through once its
// gate has passed (the loading overlay, its real-time wait, the adapter, the banner step).
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/analytics/analytics_names.h"

namespace KobuToolKit {
namespace {

// Holds back interstitials and app-open ads by game time and carries full-screen shows from
// request to adapter. The three timeShow stamps are shared by the pacing queries and the verdict
// text, so a show of one format also delays the others. StartFullScreenShow either finishes at
// once or raises the overlay and waits. Both ways end in FinishFullScreenShow, which looks the
// adapter up again, checks readiness a second time and only then shows the ad. Pacing is not
// checked on that path, so it has to be asked before the show is started.
double Now() {
  return engine::Time::time();
}

bool AnyStamp(float a, float b, float c) {
  return a > 0 || b > 0 || c > 0;
}

}  // namespace

// ---- queries ----

bool Advertisements::PacingAllows(float fromStart, float gapAppOpen, float gapInterstitial,
                                  float gapRewarded) const {
  const double now = Now();
  // While no format has a stamp there is nothing to keep a gap from, so only the time from start
  // counts.
  if (!AnyStamp(timeShowAppOpen, timeShowInterstitial, timeShowRewarded)) return now > fromStart;
  // All three gaps must have passed. With an interstitial gap of 60 and a last interstitial at
  // 100, a request at 150 is refused (50 < 60) and one at 160 passes this test. A stamp still at 0
  // makes its gap count from time 0.
  return now > fromStart && now - timeShowAppOpen >= gapAppOpen &&
         now - timeShowInterstitial >= gapInterstitial && now - timeShowRewarded >= gapRewarded;
}

bool Advertisements::CanShowInterstitial() const {
  return PacingAllows(intervalInterstitialFromStart, intervalBetweenInterstitialAppOpen,
                      intervalBetweenInterstitial, intervalBetweenInterstitialRewarded);
}

bool Advertisements::CanShowOpenAd() const {
  return PacingAllows(intervalAppOpenFromStart, intervalBetweenAppOpen,
                      intervalBetweenAppOpenInterstitial, intervalBetweenAppOpenRewarded);
}

// Returns the name of the first reason that blocks the ad, so the order of the tests decides what
// is reported: removed ads hide a missing load, and a missing load hides any interval. Rewarded
// and native depend on isAdLoaded alone, and the remaining types come out as Co_Eligible.
std::string Advertisements::AdConditionShowReult(SupportedAdTypes type, bool isAdLoaded) const {
  using R = ADConditionShowReult;
  auto verdict = [&]() -> R {
    const bool interstitial = type == SupportedAdTypes::Interstitial;
    if (interstitial || type == SupportedAdTypes::AppOpen) {
      if (!allowShowAds) return R::Ad_Removed;
      if (!isAdLoaded) return R::Ad_Not_Loaded;
      if (!AnyStamp(timeShowAppOpen, timeShowInterstitial, timeShowRewarded)) {
        return R::Co_Eligible;
      }
      const double now = Now();
      const float fromStart =
          interstitial ? intervalInterstitialFromStart : intervalAppOpenFromStart;
      const float gapAppOpen =
          interstitial ? intervalBetweenInterstitialAppOpen : intervalBetweenAppOpen;
      const float gapInterstitial =
          interstitial ? intervalBetweenInterstitial : intervalBetweenAppOpenInterstitial;
      const float gapRewarded =
          interstitial ? intervalBetweenInterstitialRewarded : intervalBetweenAppOpenRewarded;
      if (now < fromStart) return R::Not_Enough_Interval_Time_From_Start;
      if (now - timeShowAppOpen < gapAppOpen) return R::Not_Enough_Interval_Time_With_AppOpen;
      if (now - timeShowInterstitial < gapInterstitial) {
        return R::Not_Enough_Interval_Time_With_Inter;
      }
      if (now - timeShowRewarded < gapRewarded) return R::Not_Enough_Interval_Time_With_Reward;
      return R::Co_Eligible;
    }
    if (type == SupportedAdTypes::Rewarded || type == SupportedAdTypes::Native) {
      return isAdLoaded ? R::Co_Eligible : R::Ad_Not_Loaded;
    }
    return R::Co_Eligible;
  };
  return std::string(MemberName(verdict()));
}

bool Advertisements::IsInterstitialAvailable() const {
  return allowShowAds && UseOrder(interstitialAdvertisers, SupportedAdTypes::Interstitial);
}

bool Advertisements::IsAppOpenAvailable() const {
  return allowShowAds && UseOrder(appOpenAdvertisers, SupportedAdTypes::AppOpen);
}

// The pointer goes into the list itself, so it must not be kept across ApplySettings, which clears
// and refills the per-type lists.
const Advertiser* Advertisements::FindInList(const std::vector<Advertiser>& list,
                                             SupportedAdvertisers advertiser) {
  for (const Advertiser& network : list) {
    if (network.advertiser == advertiser) return &network;
  }
  return nullptr;
}

// A listed network whose ad is not ready still comes back as {network, false}. The pointer is null
// only when the network is not listed or ads are switched off.
std::pair<const Advertiser*, bool> Advertisements::IsInterstitialAvailable(
    SupportedAdvertisers advertiser) const {
  const Advertiser* network = FindInList(interstitialAdvertisers, advertiser);
  if (!network || !allowShowAds) return {nullptr, false};
  ICustomAds* adapter = network->advertiserScript();
  return {network, adapter && adapter->IsInterstitialAvailable()};
}

std::pair<const Advertiser*, bool> Advertisements::AdvertiserShowInterstitialWithPlacement(
    SupportedAdvertisers advertiser) const {
  return IsInterstitialAvailable(advertiser);
}

std::pair<const Advertiser*, bool>
Advertisements::IsAvailableShowInterstitialNoIntervalAndWithPlacement(
    SupportedAdvertisers advertiser) const {
  return IsInterstitialAvailable(advertiser);
}

ICustomAds* Advertisements::GetInterstitialAdvertiser() const {
  return UseOrder(interstitialAdvertisers, SupportedAdTypes::Interstitial);
}

// Stamps an app-open show without showing one, which restarts the app-open gap for both formats.
// Called at 200 with a gap of 30, it holds them back until 230.
void Advertisements::SkipTimeAppOpen() {
  timeShowAppOpen = static_cast<float>(Now());
}

// Searches allAdvertisers rather than a per-type list, so a network that a new order dropped can
// still be reached to hide or finish what it started.
ICustomAds* Advertisements::AdapterOf(std::optional<SupportedAdvertisers> network) const {
  if (!network) return nullptr;
  const Advertiser* entry = FindInList(allAdvertisers, *network);
  return entry ? entry->advertiserScript() : nullptr;
}

// ---- "call_show" ----

void Advertisements::ReportCallShow(SupportedAdTypes type, ICustomAds& adapter) {
  try {
    AdEventData data;
    data.AdPlatForm = std::string(MemberName(adapter.SupportedAdvertiser()));
    data.AdDuration = 0;
    data.AdAction = std::string(ToString(AdsTrackingEvent::call_show));
    switch (type) {
      case SupportedAdTypes::Interstitial:
        data.AdUnitName = adapter.InterstitialId();
        data.AdShowResult = AdConditionShowReult(type, IsInterstitialAvailable());
        HandleInterstitialCallShow(std::move(data));
        break;
      case SupportedAdTypes::AppOpen:
        data.AdUnitName = adapter.AppOpenId();
        data.AdShowResult = AdConditionShowReult(type, IsAppOpenAvailable());
        HandleAppOpenCallShow(std::move(data));
        break;
      case SupportedAdTypes::Rewarded:
        data.AdUnitName = adapter.RewardedId();
        data.AdShowResult = AdConditionShowReult(type, IsRewardVideoAvailable());
        HandleRewardedCallShow(std::move(data));
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    // A report never stops the show.
    engine::Log::Warning("===> the call_show report failed: {}", e.what());
  } catch (...) {
    engine::Log::Warning("===> the call_show report failed");
  }
}

// ---- the delayed full-screen show ----

void Advertisements::ShowAdOverlay() {
  KobuCommonPopupLoading* overlay = PopupLoading();
  // In custom mode the game's own callback stands in for the built-in overlay. With no overlay
  // object nothing is drawn, yet the wait in FullScreenShowRoutine still runs.
  if (enableCustomLoadingShow) {
    if (overlay && overlay->actionCustomAdLoading) overlay->actionCustomAdLoading();
  } else if (overlay) {
    overlay->ShowLoading(true, kLoadingOverlayTimeOut);
  }
}

void Advertisements::StartFullScreenShow(FullScreenShow show) {
  if (!show.overlay) {
    // Without an overlay the ad is shown, or cannotShow called, before this function returns; with
    // one, both happen only after the wait.
    FinishFullScreenShow(show);
    return;
  }
  ShowAdOverlay();
  StartRoutine(FullScreenShowRoutine(std::move(show)));
}

// show is taken by value so that its callbacks live through the wait. The wait uses real time, so
// a slowed or stopped game clock does not hold the ad back.
engine::Routine Advertisements::FullScreenShowRoutine(FullScreenShow show) {
  co_await engine::Wait::RealSeconds(timeLoadingShow);
  FinishFullScreenShow(show);
}

void Advertisements::FinishFullScreenShow(const FullScreenShow& show) {
  // The request carries the network and not an adapter pointer, so the adapter is resolved afresh
  // after the wait.
  ICustomAds* adapter = AdapterOf(show.network);
  bool ready = false;
  if (adapter) {
    switch (show.type) {
      case SupportedAdTypes::Interstitial:
        ready = adapter->IsInterstitialAvailable();
        break;
      case SupportedAdTypes::AppOpen:
        ready = adapter->IsAppOpenAvailable();
        break;
      case SupportedAdTypes::Rewarded:
        ready = adapter->IsRewardVideoAvailable();
        break;
      default:
        break;
    }
  }
  if (!ready) {
    // The ad went (expired, or another show used it) while the overlay was up: no ad will
    // open to take the overlay down, and the caller must not wait for a close.
    engine::Log::Info("===> {} from {} is gone before its show; the caller goes on",
                      MemberName(show.type), MemberName(show.network));
    HideLoading();
    if (show.cannotShow) show.cannotShow();
    return;
  }
  // The banner and MREC steps come after this call, so a show that fell through above leaves both
  // on screen.
  show.show(*adapter);
  bool hideBanner = false;
  switch (show.type) {
    case SupportedAdTypes::Interstitial:
      hideBanner = hideBannerWhenShowInterstitial;
      break;
    case SupportedAdTypes::AppOpen:
      hideBanner = hideBannerWhenShowAppOpen;
      break;
    case SupportedAdTypes::Rewarded:
      hideBanner = hideBannerWhenShowRewarded;
      break;
    default:
      break;
  }
  if (hideBanner) HideBanner();
  if (isShowingMrec) {
    // An MREC hidden for an app-open ad comes back after it; for the others the game asks.
    if (show.type == SupportedAdTypes::AppOpen) {
      HideMrecForAppOpen();
    } else {
      HideMrec();
    }
  }
  // Reached only when the adapter was asked to show; the early return above skips it.
  OnAdShow(show.type);
}

}  // namespace KobuToolKit
