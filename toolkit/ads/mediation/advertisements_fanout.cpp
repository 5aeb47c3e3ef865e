// The step handlers: each completes its record (the stored placement of its format), does the
// manager's bookkeeping for the step (level counters, milestone campaigns, the loading
// overlay, the banner's return) and raises its hook. Paid hooks are raised for every format,
// so every paid step reaches the game's facade like any other.
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/common/kobu_common.h"

namespace KobuToolKit {
namespace {

// Turns each ad step into the hook the game listens to, with the manager's side work done around
// it. For interstitial, rewarded, app-open and native steps that carry a record, the stored
// placement is written into it before the hook is raised; banner and MREC records pass through as
// they came. When a full-screen ad closes or fails to show, the handler also starts the banner's
// return and raises OnAdHide. Records arrive by value, so writing the placement changes the
// handler's own copy and not the sender's.
void CampaignInterView() {
  if (KobuAnalytics* analytics = KobuFirebase::Analytics()) analytics->CampaignAdInterView();
}
void CampaignVideoView() {
  if (KobuAnalytics* analytics = KobuFirebase::Analytics()) analytics->CampaignAdVideoView();
}

}  // namespace

// ---- helpers ----

void Advertisements::LevelCounterStep(std::int32_t LevelEvent::*counter) {
  // The counter is a pointer to a LevelEvent member, so one helper serves all formats:
  // &LevelEvent::interShow adds 1 to interShow of the level being played.
  KobuLevelTracking* tracker = KobuFirebase::LevelTracking();
  // Ads can run while no level is tracked, for instance in a menu; such a step is not counted, and
  // the handler goes on to its hook.
  if (!tracker || !tracker->eventLevelPlay) return;
  ++((*tracker->eventLevelPlay).*counter);
}

// Null when there is no common canvas, when its popup slot is empty, or when the slot holds a
// different popup type, because dynamic_cast gives null for a mismatch. Callers have to check.
KobuCommonPopupLoading* Advertisements::PopupLoading() {
  KobuCommonCanvas* ui = KobuCommon::UI();
  if (!ui) return nullptr;
  return dynamic_cast<KobuCommonPopupLoading*>(ui->PopupLoading.get());
}

// Does nothing without an overlay, so handlers may call it even when the show ran without a
// loading screen.
void Advertisements::HideLoading() {
  if (KobuCommonPopupLoading* overlay = PopupLoading()) overlay->HideLoading();
}

// A set delayedBannerRoutine replaces the default return completely: RestoreBannerAfterFullScreen
// then does not run, and bringing the banner back is up to that function.
void Advertisements::StartDelayedBannerRoutine() {
  if (delayedBannerRoutine) {
    delayedBannerRoutine();
  } else {
    RestoreBannerAfterFullScreen();
  }
}

// ---- banner ----

void Advertisements::HandleBannerCallLoad(AdEventData data) {
  OnBannerCallLoad(data);
}
void Advertisements::HandleBannerRequest(AdEventData data) {
  OnBannerRequest(data);
}
// The level's bannerShow counter moves here, on a load, so a banner that loads twice during one
// level adds 2. HandleBannerShow raises its hook and leaves the counter alone.
void Advertisements::HandleBannerLoaded(AdEventData data) {
  LevelCounterStep(&LevelEvent::bannerShow);
  OnBannerLoaded(data);
}
void Advertisements::HandleBannerLoadFailed(AdEventData data) {
  OnBannerLoadFailed(data);
}
void Advertisements::HandleBannerCallShow(AdEventData data) {
  OnBannerCallShow(data);
}
void Advertisements::HandleBannerShow(AdEventData data) {
  OnBannerShow(data);
}
void Advertisements::HandleBannerClicked(AdEventData data) {
  OnBannerClicked(data);
}
void Advertisements::HandleBannerOpen(AdEventData data) {
  OnBannerOpen(data);
}
void Advertisements::HandleBannerPaid(AdEventData data) {
  OnBannerPaid(data);
}

// ---- interstitial ----

void Advertisements::HandleInterstitialCallLoad(AdEventData data) {
  // The placement comes from the manager and replaces whatever the record held. The show
  // operations store it, so a load step carries the placement stored last, not one chosen for that
  // load.
  data.AdPlacement = positionShowInterstitial;
  OnInterCallLoad(data);
}
void Advertisements::HandleInterstitialRequest(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterRequest(data);
}
void Advertisements::HandleInterstitialLoaded(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterLoaded(data);
}
void Advertisements::HandleInterstitialLoadFailed(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterLoadFailed(data);
}
void Advertisements::HandleInterstitialCallShow(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterCallShow(data);
}
// The interstitial is counted at its opening, for both the level and the campaign, before the hook
// runs, so a listener that reads the level record already sees this ad in it. The overlay goes
// last, once the ad has opened.
void Advertisements::HandleInterstitialOpen(AdEventData data) {
  LevelCounterStep(&LevelEvent::interShow);
  CampaignInterView();
  data.AdPlacement = positionShowInterstitial;
  OnInterOpen(data);
  HideLoading();
}
// Nothing is counted, since no ad was seen. The banner's return starts before the hooks, and the
// overlay has to be hidden here because a failed show brings no opening step to do it.
void Advertisements::HandleInterstitialShowFailed(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  StartDelayedBannerRoutine();
  OnInterShowFailed(data);
  OnAdHide(SupportedAdTypes::Interstitial);
  HideLoading();
}
// No overlay call is needed here, as HandleInterstitialOpen has already hidden it. Listeners get
// the detailed close first and the general OnAdHide after it.
void Advertisements::HandleInterstitialClosed(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  StartDelayedBannerRoutine();
  OnInterClosed(data);
  OnAdHide(SupportedAdTypes::Interstitial);
}
void Advertisements::HandleInterstitialClicked(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterClicked(data);
}
void Advertisements::HandleInterstitialPaid(AdEventData data) {
  data.AdPlacement = positionShowInterstitial;
  OnInterPaid(data);
}

// ---- rewarded ----

void Advertisements::HandleRewardedCallLoad(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedCallLoad(data);
}
void Advertisements::HandleRewardedRequest(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedRequest(data);
}
void Advertisements::HandleRewardedLoaded(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedLoaded(data);
}
void Advertisements::HandleRewardedLoadFailed(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedLoadFailed(data);
}
void Advertisements::HandleRewardedCallShow(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedCallShow(data);
}
// Opening a rewarded ad hides the overlay but counts nothing; its counters move in
// HandleRewardedClosed.
void Advertisements::HandleRewardedOpen(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedOpen(data);
  HideLoading();
}
// Unlike the interstitial failure, the overlay is hidden before OnAdHide, so a listener that
// reacts to OnAdHide no longer has the loading screen in its way.
void Advertisements::HandleRewardShowFailed(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  StartDelayedBannerRoutine();
  OnRewardedShowFailed(data);
  HideLoading();
  OnAdHide(SupportedAdTypes::Rewarded);
}
void Advertisements::HandleRewardedClicked(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedClicked(data);
}
// The level counter and the campaign view both move at the close, before the hooks, so
// OnRewardedClosed listeners see the updated count.
void Advertisements::HandleRewardedClosed(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  LevelCounterStep(&LevelEvent::videoReward);
  CampaignVideoView();
  StartDelayedBannerRoutine();
  OnRewardedClosed(data);
  OnAdHide(SupportedAdTypes::Rewarded);
}
void Advertisements::HandleRewardedPaid(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedPaid(data);
}
// Passes the reward step on and nothing more; the counters, the banner's return and OnAdHide
// belong to the close.
void Advertisements::HandleRewardedRecieve(AdEventData data) {
  data.AdPlacement = positionShowRewarded;
  OnRewardedRecieve(data);
}

// ---- app open ----

void Advertisements::HandleAppOpenCallLoad(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenCallLoad(data);
  // App-open steps hide the overlay as early as the load call and the request, so it does not stay
  // up while an app-open ad is still being fetched.
  HideLoading();
}
void Advertisements::HandleAppOpenRequest(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenRequest(data);
  HideLoading();
}
void Advertisements::HandleAppOpenLoaded(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenLoaded(data);
}
void Advertisements::HandleAppOpenLoadFailed(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenLoadFailed(data);
}
void Advertisements::HandleAppOpenCallShow(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenCallShow(data);
}
void Advertisements::HandleAppOpenOpen(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenOpen(data);
  HideLoading();
}
void Advertisements::HandleAppOpenShowFailed(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  StartDelayedBannerRoutine();
  // The overlay is gone before either hook runs, so both listeners find the screen without it.
  HideLoading();
  // The game hears that the ad is gone before it hears why.
  OnAdHide(SupportedAdTypes::AppOpen);
  OnAppOpenShowFailed(data);
}
void Advertisements::HandleAppOpenClicked(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenClicked(data);
}
void Advertisements::HandleAppOpenPaid(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  OnAppOpenPaid(data);
}
void Advertisements::HandleAppOpenClosed(AdEventData data) {
  data.AdPlacement = positionShowAppOpen;
  // App-open ads are counted on closing, where interstitials are counted on opening. A show that
  // fails does not reach this line and leaves aoaShow as it was.
  LevelCounterStep(&LevelEvent::aoaShow);
  StartDelayedBannerRoutine();
  OnAppOpenClosed(data);
  OnAdHide(SupportedAdTypes::AppOpen);
}

// ---- native ----

void Advertisements::HandleNativeCallLoad(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeCallLoad(data);
}
void Advertisements::HandleNativeRequest(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativenRequest(data);
}
void Advertisements::HandleNativeLoaded(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeLoaded(data);
}
void Advertisements::HandleNativeOpen(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeOpen(data);
}
void Advertisements::HandleNativeAdLoadFailed(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeLoadFailed(data);
}
void Advertisements::HandleNativeAdCallShow(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeCallShow(data);
}
void Advertisements::HandleNativeClicked(AdEventData data) {
  data.AdPlacement = positionShowNativeAd;
  OnNativeClicked(data);
}
// Takes no record, so there is no placement to fill in. The level's nativeShow counter moves here
// and not in HandleNativeOpen.
void Advertisements::HandNativeShowing() {
  LevelCounterStep(&LevelEvent::nativeShow);
  OnNativeShowing();
}

// ---- MREC ----

void Advertisements::HandleMrecCreate(AdEventData data) {
  OnMrecCreate(data);
}
void Advertisements::HandleMrecLoad(AdEventData data) {
  OnMrecLoad(data);
}
void Advertisements::HandleMrecLoaded(AdEventData data) {
  // As with the banner, the level counter moves on a load; opening or clicking the MREC adds
  // nothing.
  LevelCounterStep(&LevelEvent::mrecShow);
  OnMrecLoaded(data);
}
void Advertisements::HandleMrecLoadFailed(AdEventData data) {
  OnMrecLoadFailed(data);
}
void Advertisements::HandleMrecClicked(AdEventData data) {
  OnMrecClicked(data);
}
void Advertisements::HandleMrecPaid(AdEventData data) {
  OnMrecPaid(data);
}
void Advertisements::HandleMrecOpened(AdEventData data) {
  OnMrecOpened(data);
}
// An MREC does not cover the screen, so its close starts no banner return and raises no OnAdHide.
void Advertisements::HandleMrecClosed(AdEventData data) {
  OnMrecClosed(data);
}

}  // namespace KobuToolKit
