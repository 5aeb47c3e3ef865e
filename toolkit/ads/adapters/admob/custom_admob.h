// CustomAdmob: the AdMob adapter. It serves banners (collapsible ones included),
// interstitials, rewarded videos and app-open ads through the AdMob SDK in use
// (sdk::mobile_ads::MobileAds::Current()), runs the network's own consent form for the
// manager, and reports every step of every ad to the manager's handlers. Native ads and MREC
// are not served here: those operations are empty (native ads have their own controllers,
// which this adapter hands the consent extras through AdsManager::PublishNativeConsent).
//
// Several SDK events (interstitial opened and closed; rewarded opened, closed and earned;
// banner loaded and impression) are only flagged when they arrive and handled in the next
// Update, in a fixed order (see Update). Retries are delayed calls on game time: 2, 4, 8 ...
// 64 s (plus the manager's extra wait) up to the manager's retry limit.
//
// Every closed callback of an interstitial or app-open show runs exactly once: on dismissal,
// on display failure, at once when the show cannot start (no ad, or the SDK refuses it), and
// at once when a newer show of the format replaces it. A rewarded show answers only a reward.
//
// Kept as the network's behaviour: its consent form never writes the "UserConsent" choice;
// the manager's own consent store stays as it was.
//
// A component of the manager's persistent host; it reports to the AdsManager it was made
// with, which outlives it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "sdk/mobile_ads/mobile_ads.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/adapters/ads_manager.h"
#include "toolkit/ads/adapters/custom_ads.h"

namespace KobuToolKit {

class CustomAdmob : public engine::Behaviour, public ICustomAds {
 public:
  static constexpr std::string_view kTypeName = "CustomAdmob";
  // How long a loaded app-open ad may be shown, by the local (calendar) clock.
  static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds

  explicit CustomAdmob(AdsManager& manager) : manager_(&manager) {}
  std::string_view TypeName() const override { return kTypeName; }

  // The factory the composition root puts in the manager's table.
  static ICustomAds* Create(engine::GameObject& host, AdsManager& manager);

  // ICustomAds
  void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                     const std::vector<PlatformSettings>& platformSettings) override;
  void LoadNativeAd() override {}
  bool IsNativeAdAvailable() override { return false; }
  void NativeAdRegisterGameObject(engine::GameObject&) override {}
  void NativeAdRegisterGameObject(NativeAdComponentType, engine::GameObject&) override {}
  std::optional<NativeAdData> GetNativeAdData() override { return std::nullopt; }
  bool IsAppOpenAvailable() override;
  void ShowAppOpenAd() override;
  void ShowAppOpenAd(Callback closed) override;
  bool IsRewardVideoAvailable() override;
  void ShowRewardVideo(BoolCallback completed) override;
  // The placement is not passed on: AdMob's rewarded ads take none.
  void ShowRewardVideo(BoolCallback completed, const std::string& placement) override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(Callback closed) override;
  // The placement is not passed on: AdMob's interstitials take none.
  void ShowInterstitial(Callback closed, const std::string& placement) override;
  void ShowInterstitial(TextCallback closed) override;
  bool IsBannerAvailable() override { return true; }
  void ShowBanner(BoolCallback displayed) override;
  void HideBanner() override;
  void ForceReloadBanner() override;
  // Releases the view and forgets it; the next ShowBanner builds a new one.
  void DestroyBanner() override;
  bool BannerAlreadyUsed() override { return bannerUsed; }
  void ResetBannerUsage() override { bannerUsed = false; }
  bool IsMrecAvailable() override { return false; }
  void ShowMRec() override {}
  void HideMRec() override {}
  void DestroyMrec() override {}
  void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) override;
  bool HasBuiltInConsentWindow() override { return true; }
  // The game is paused (time scale 0) while the form is up and always resumed (1) when the
  // flow ends; `consentPopupClosed` is called once, also when the network is unreachable or
  // the platform reports an error.
  void ShowBuiltInConsentWindow(Callback consentPopupClosed) override;
  float BannerHeight() override { return _bannerHeight; }
  SupportedAdvertisers SupportedAdvertiser() override { return SupportedAdvertisers::Admob; }
  std::string InterstitialId() override { return interstitialId; }
  std::string RewardedId() override { return rewardedVideoId; }
  std::string AppOpenId() override { return appOpenId; }

  // Read-outs for the manager's state dump and for tests.
  bool initializedAds() const { return initialized; }
  bool sdkReady() const { return sdkReady_; }
  int retryCounter(SupportedAdTypes type) const;
  const std::string& bannerAdUnitId() const { return bannerId; }
  const std::string& collapsibleRequestId() const { return UUID; }

  // The per-frame step: reloads that failed loads scheduled, the deferred SDK events, and
  // the connection (see the header comment).
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

 private:
  using FullScreenAdPtr = sdk::mobile_ads::FullScreenAdPtr;
  using AdError = sdk::mobile_ads::AdError;
  using AdValue = sdk::mobile_ads::AdValue;

  static sdk::mobile_ads::MobileAds& Sdk() { return sdk::mobile_ads::MobileAds::Current(); }

  // Start-up and loading.
  void HandleInitCompleteAction(const sdk::mobile_ads::InitializationStatus& status);
  void ActionLoadAdsManual();
  sdk::mobile_ads::AdRequest CreateRequest(SupportedAdTypes type);
  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadAppOpenAd();
  void LoadBanner();

  // Interstitial.
  void HandleInterstitialLoaded(FullScreenAdPtr ad, const std::optional<AdError>& error);
  void HandleInterstitialFailedToLoad(const AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToShow(const AdError& error);
  void HandleInterstitialPaid(const AdValue& value);

  // Rewarded.
  void HandleRewardedLoaded(FullScreenAdPtr ad, const std::optional<AdError>& error);
  void HandleRewardedFailedToLoad(const AdError& error);
  void HandleRewardedOpened();
  void HandleRewardedClosed();
  void HandleRewardedFailedToShow(const AdError& error);
  void HandleRewardedEarned();
  void HandleRewardedPaid(const AdValue& value);

  // App open.
  void HandleAppOpenLoaded(FullScreenAdPtr ad, const std::optional<AdError>& error);
  void HandleAppOpenFailedToLoad(const AdError& error);
  void HandleAppOpenOpened();
  void HandleAppOpenClosed();
  void HandleAppOpenFailedToShow(const AdError& error);
  void HandleAppOpenPaid(const AdValue& value,
                         const std::weak_ptr<sdk::mobile_ads::FullScreenAd>& ad);

  // Banner.
  void HandleBannerLoaded();
  void HandleBannerFailedToLoad(const AdError& error);
  void HandleBannerImpression();
  void HandleBannerClicked();
  void HandleBannerPaid(const AdValue& value);
  void DestroyBannerView();

  // Consent.
  void StartConsentFlow();
  void LoadConsentForm();
  void ShowConsentForm();
  void EndConsentFlow(const std::optional<sdk::mobile_ads::FormError>& error);

  // Helpers.
  void Report(void (AdsManager::*handler)(AdEventData), AdEventData data);
  AdEventData Event(std::string_view action, const std::string& unit,
                    const std::string& source = {}) const;
  static AdLoadFailedData FailedData(const AdError& error);
  void DebugLog(std::string_view line) const;
  static std::string NewGuid();
  void ReleaseShown(FullScreenAdPtr& shown);
  void AnswerPendingInterstitial();

  AdsManager* manager_;

  // Settings copied from the manager at every InitializeAds.
  int maxRetryCount = 10;
  float waitWaterfallLoadAd = 0.1f;
  float waitAdditionRetryLoadAd = 0;
  bool debug = false;

  bool initialized = false;
  bool sdkReady_ = false;
  bool isCallActionLoadAds = false;

  std::string bannerId, interstitialId, rewardedVideoId, appOpenId, nativeId;
  std::string consent, ccpaConsent, designedForFamilies;
  bool directedForChildren = false;

  // The loaded ads. An ad moves to its shown* slot while it is on screen, so no reload can
  // destroy it there; it is released when it leaves the screen.
  FullScreenAdPtr interstitial, rewardedVideo, appOpenAd;
  FullScreenAdPtr shownInterstitial, shownRewardedVideo, shownAppOpenAd;
  sdk::mobile_ads::BannerViewPtr banner;
  double appOpenExpireTime = 0;  // local clock, seconds as TimeUtils counts them

  int currentRetryInterstitial = 0, currentRetryRewardedVideo = 0, currentRetryAppOpen = 0;
  float reloadTimeOfInterstitial = 30, reloadTimeOfRewardVideo = 30, reloadTimeOfAppOpen = 30;
  bool interstitialFailedToLoad = false, rewardedVideoFailedToLoad = false,
       appOpenFailedToLoad = false;
  bool isLockReloadInter = false, isLockReloadReward = false, isLockReloadAppOpen = false;
  ShowStamp timeShowInterstitial, timeShowRewarded, timeShowAppOpen;
  std::string adSourceNameInterstitial, adSourceNameRewarded, adSourceNameAppOpen,
      adSourceNameBanner;

  Callback OnInterstitialClosed;
  TextCallback OnInterstitialClosedWithAdvertiser;
  BoolCallback OnCompleteMethod;
  std::function<void(bool, std::string)> OnCompleteMethodWithAdvertiser;
  Callback OnAppOpenAdClosed;
  BoolCallback DisplayResult;
  Callback onConsentPopupClosed;
  bool consentFlowRunning_ = false;
  sdk::mobile_ads::ConsentFormPtr _consentForm;

  bool isInterShowCallback = false, isInterCloseCallback = false, isRewardShowCallback = false,
       isRewardCloseCallback = false, isRewardEarnCallback = false, isBannerLoadedCallback = false,
       isBannerShowCallback = false;

  bool bannerLoaded = false;
  bool bannerUsed = false;
  bool forceReload = false;
  bool isCallLoadCollapsibleBanner = false;
  float _bannerHeight = 100;
  std::string UUID;

  std::optional<AdLoadFailedData> bannerErrorLoadFailed, interstitialErrorLoadFailed,
      rewardedErrorLoadFailed;
  std::optional<AdPaidData> bannerPaidData, interstitialPaidData, rewardedPaidData, appOpenPaidData;
};

}  // namespace KobuToolKit
