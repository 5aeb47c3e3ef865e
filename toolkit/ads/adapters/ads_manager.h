// AdsManager: the mediation manager as an ad adapter sees it. The manager (`Advertisements`,
// toolkit/ads/mediation) derives from it; an adapter is handed one at creation and keeps it
// for its whole life (the manager outlives its adapters: they are components of its host).
// It carries the settings the adapters read (names as the manager's own fields), the
// manual-load go-ahead, and the operations an adapter calls: one handler per ad step, the
// paid-event path, the quick connectivity probe and the collapsible-banner clock.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "toolkit/ads/adapters/ad_records.h"
#include "toolkit/ads/adapters/ad_types.h"

namespace KobuToolKit {

// The manager's values that the adapters read, with the manager's defaults (before any
// import of the settings asset and the remote values).
struct AdManagerSettings {
  std::int32_t maxRetryLoadAd = 10;
  float waitAdditionRetryLoadAd = 0;  // seconds added before every retry
  bool enableTestAllDevices = false;
  bool enableAppLovinMediationsDebug = false;
  BannerType adsBannerType = BannerType::None;
  BannerPosition adsBannerPosition = BannerPosition::Top;
  MrecPosition adsMrecPosition = MrecPosition::BottomCenter;
  LoadAdsType loadAdsType = LoadAdsType::Automatic;
  bool appOpenLoadManual = false;
  bool rewardLoadManual = false;
  bool interLoadManual = false;
  bool mrecLoadManual = false;
  bool nativeLoadManual = false;
  bool debug = false;
  // The game's own switch for MREC ads (its remote "enable_mrec_ads"), handed over by the
  // game at boot; the AppLovin adapter creates no MREC while it is off.
  bool enableMrecAds = true;
};

class AdsManager : public AdManagerSettings {
 public:
  virtual ~AdsManager() = default;

  // The manual-load go-ahead. Adapters subscribe through SubscribeLoadAdManual, never to the
  // signal itself, so that one whose SDK becomes ready after the go-ahead still gets it.
  engine::Signal<> ActionLoadAdManual;

  // Subscribes `load` to the go-ahead; when the go-ahead was already given, also calls it
  // now. The adapter's own once-guard keeps a format from loading twice.
  void SubscribeLoadAdManual(std::function<void()> load, const void* owner = nullptr) {
    ActionLoadAdManual.Connect(load, owner);
    if (loadAdManualGiven_) load();
  }
  bool LoadAdManualGiven() const { return loadAdManualGiven_; }

  // One handler per step of an ad's life; the manager completes the record (placement),
  // does its bookkeeping and raises the matching hook. Main thread, in the caller's frame.
  virtual void HandleBannerCallLoad(AdEventData data) = 0;
  virtual void HandleBannerRequest(AdEventData data) = 0;
  virtual void HandleBannerLoaded(AdEventData data) = 0;
  virtual void HandleBannerLoadFailed(AdEventData data) = 0;
  virtual void HandleBannerCallShow(AdEventData data) = 0;
  virtual void HandleBannerShow(AdEventData data) = 0;
  virtual void HandleBannerClicked(AdEventData data) = 0;
  virtual void HandleBannerOpen(AdEventData data) = 0;
  virtual void HandleBannerPaid(AdEventData data) = 0;

  virtual void HandleInterstitialCallLoad(AdEventData data) = 0;
  virtual void HandleInterstitialRequest(AdEventData data) = 0;
  virtual void HandleInterstitialLoaded(AdEventData data) = 0;
  virtual void HandleInterstitialLoadFailed(AdEventData data) = 0;
  virtual void HandleInterstitialCallShow(AdEventData data) = 0;
  virtual void HandleInterstitialOpen(AdEventData data) = 0;
  virtual void HandleInterstitialShowFailed(AdEventData data) = 0;
  virtual void HandleInterstitialClosed(AdEventData data) = 0;
  virtual void HandleInterstitialClicked(AdEventData data) = 0;
  virtual void HandleInterstitialPaid(AdEventData data) = 0;

  virtual void HandleRewardedCallLoad(AdEventData data) = 0;
  virtual void HandleRewardedRequest(AdEventData data) = 0;
  virtual void HandleRewardedLoaded(AdEventData data) = 0;
  virtual void HandleRewardedLoadFailed(AdEventData data) = 0;
  virtual void HandleRewardedCallShow(AdEventData data) = 0;
  virtual void HandleRewardedOpen(AdEventData data) = 0;
  virtual void HandleRewardShowFailed(AdEventData data) = 0;
  virtual void HandleRewardedClicked(AdEventData data) = 0;
  virtual void HandleRewardedClosed(AdEventData data) = 0;
  virtual void HandleRewardedPaid(AdEventData data) = 0;
  virtual void HandleRewardedRecieve(AdEventData data) = 0;

  virtual void HandleAppOpenCallLoad(AdEventData data) = 0;
  virtual void HandleAppOpenRequest(AdEventData data) = 0;
  virtual void HandleAppOpenLoaded(AdEventData data) = 0;
  virtual void HandleAppOpenLoadFailed(AdEventData data) = 0;
  virtual void HandleAppOpenCallShow(AdEventData data) = 0;
  virtual void HandleAppOpenOpen(AdEventData data) = 0;
  virtual void HandleAppOpenShowFailed(AdEventData data) = 0;
  virtual void HandleAppOpenClicked(AdEventData data) = 0;
  virtual void HandleAppOpenPaid(AdEventData data) = 0;
  virtual void HandleAppOpenClosed(AdEventData data) = 0;

  virtual void HandleNativeCallLoad(AdEventData data) = 0;
  virtual void HandleNativeRequest(AdEventData data) = 0;
  virtual void HandleNativeLoaded(AdEventData data) = 0;
  virtual void HandleNativeOpen(AdEventData data) = 0;
  virtual void HandleNativeAdLoadFailed(AdEventData data) = 0;
  virtual void HandleNativeAdCallShow(AdEventData data) = 0;
  virtual void HandleNativeClicked(AdEventData data) = 0;
  virtual void HandNativeShowing() = 0;

  virtual void HandleMrecCreate(AdEventData data) = 0;
  virtual void HandleMrecLoad(AdEventData data) = 0;
  virtual void HandleMrecLoaded(AdEventData data) = 0;
  virtual void HandleMrecLoadFailed(AdEventData data) = 0;
  virtual void HandleMrecClicked(AdEventData data) = 0;
  virtual void HandleMrecPaid(AdEventData data) = 0;
  virtual void HandleMrecOpened(AdEventData data) = 0;
  virtual void HandleMrecClosed(AdEventData data) = 0;

  // A paid impression: revenue to analytics, attribution and the level record. Called for
  // every paid step, besides the format's own paid handler.
  virtual void HandlePaidEvent(SupportedAdvertisers advertiser, SupportedAdTypes adType,
                               AdPaidData paidData) = 0;

  // One quick connectivity probe (3 s); calls exactly one of the two, later, on the main
  // thread.
  virtual void CheckInternetAvailability(std::function<void()> success,
                                         std::function<void()> fail) = 0;

  // Whether a banner request may ask for a collapsible banner now, and the stamp the AdMob
  // adapter writes when one is on screen (game time).
  virtual bool CanShowCollapsibleBanner() const = 0;
  virtual void SetTimeShowCollapsibleBanner() = 0;

  // The AdMob adapter hands the native controllers their request extras when its SDK is
  // ready and again when the consent changes; the manager keeps the last values for
  // controllers that come later.
  virtual void PublishNativeConsent(const NativeConsent& consent) = 0;

 protected:
  // The manager raises the go-ahead through this, so late subscribers still get it.
  void RaiseLoadAdManual() {
    loadAdManualGiven_ = true;
    ActionLoadAdManual.Raise();
  }

 private:
  bool loadAdManualGiven_ = false;
};

}  // namespace KobuToolKit
