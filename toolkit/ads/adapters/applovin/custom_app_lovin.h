// CustomAppLovin: the AppLovin MAX adapter. It serves banners, interstitials, rewarded videos,
// app-open ads and the MREC through the MAX SDK in use (sdk::max::MaxSdk::Current()) and
// reports every step of every ad to the manager's handlers. It keeps no ad objects: the SDK
// holds one ad per ad-unit id and reports through SDK-wide events, to which this adapter
// subscribes one handler per format and event, once. It serves no native ads and has no
// consent form of its own: those operations are empty (the consent state is only passed on).
//
// Loads of interstitial, rewarded and app-open ads retry on game time after 40, 80, ... 1280 s
// (20 s x 2^min(6, n), plus the manager's extra wait) up to the manager's retry limit; so does
// a failed MREC. Offline loads wait for the first online frame; regained focus reloads a format
// whose retries ran out.
//
// Every closed callback of an interstitial or app-open show runs exactly once: on dismissal,
// on display failure, at once when the show cannot start (no ad ready), and at once when a
// newer show of the format replaces it. A rewarded show answers on dismissal, with whether
// the reward came (a reward raised later in the same frame still counts); never on a
// display failure.
//
// A component of the manager's persistent host; it reports to the AdsManager it was made
// with, which outlives it. Every line it logs is written only while the manager's debug
// switch is on. Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "sdk/max/max_sdk.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/adapters/ads_manager.h"
#include "toolkit/ads/adapters/custom_ads.h"

namespace KobuToolKit {

class CustomAppLovin : public engine::Behaviour, public ICustomAds {
 public:
  static constexpr std::string_view kTypeName = "CustomAppLovin";
  // The retry base, seconds.
  static constexpr int reloadInterval = 20;
  // The banner's placement name and widths (dp) when the manager asks for a plain banner.
  static constexpr std::string_view kBannerPlacement = "MY_BANNER_PLACEMENT";
  static constexpr float kBannerWidthTablet = 480;
  static constexpr float kBannerWidthPhone = 320;

  explicit CustomAppLovin(AdsManager& manager) : manager_(&manager) {}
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
  void ShowRewardVideo(BoolCallback completed, const std::string& placement) override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(Callback closed) override;
  void ShowInterstitial(Callback closed, const std::string& placement) override;
  void ShowInterstitial(TextCallback closed) override;
  bool IsBannerAvailable() override { return true; }
  void ShowBanner(BoolCallback displayed) override;
  void HideBanner() override;
  void ForceReloadBanner() override {}
  // Also forgets that the banner was created, so the next ShowBanner creates it anew.
  void DestroyBanner() override;
  bool BannerAlreadyUsed() override { return bannerUsed; }
  void ResetBannerUsage() override { bannerUsed = false; }
  bool IsMrecAvailable() override { return isMrecLoaded; }
  void ShowMRec() override;
  void HideMRec() override;
  // A destroyed MREC is no longer available.
  void DestroyMrec() override;
  // Passes the state to the SDK and keeps it, so the SDK's start-up applies the newest one.
  void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) override;
  bool HasBuiltInConsentWindow() override { return false; }
  // Not supported: a debug line, and the callback is never called.
  void ShowBuiltInConsentWindow(Callback consentPopupClosed) override;
  float BannerHeight() override { return 0; }
  SupportedAdvertisers SupportedAdvertiser() override { return SupportedAdvertisers::AppLovin; }
  std::string InterstitialId() override { return interstitialId; }
  std::string RewardedId() override { return rewardedVideoId; }
  std::string AppOpenId() override { return appOpenId; }

  // The loads, also the delayed calls of the retries.
  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadAppOpenAd();
  void LoadMRec();

  // State for the scenario dump and tests: the retry counter of a format (Interstitial,
  // Rewarded, AppOpen, MREC; 0 for the others) and the last retry delay, seconds.
  int RetryCounter(SupportedAdTypes format) const;
  float RetryDelay(SupportedAdTypes format) const;
  bool initializedAds() const { return initialized; }
  bool sdkReady() const { return sdkInitialized_; }

 protected:
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

 private:
  // [start-up] custom_app_lovin.cpp
  void OnSdkInitialized(const sdk::max::SdkConfiguration& configuration);
  void ApplyConsent();
  void LoadAdsManual();
  bool AutomaticLoad(bool manualFlag) const;
  void StartInterstitial();
  void StartRewarded();
  void StartAppOpen();
  void StartMrec();
  void LoadBanner();

  // Answers a game callback at once; what it throws is logged and dropped.
  template <class F, class... Args>
  static void AnswerNow(std::string_view what, const F& callback, Args&&... args) {
    if (!callback) return;
    try {
      callback(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
      engine::Log::Error("CustomAppLovin: the {} callback threw: {}", what, e.what());
    } catch (...) {
      engine::Log::Error("CustomAppLovin: the {} callback threw", what);
    }
  }
  // A newer show replaces a pending callback: the old one is answered first, so every
  // closed callback runs exactly once.
  void AnswerPendingInterstitial();
  void ReplacePending(Callback& slot, Callback next, std::string_view what);
  // A dismissal without the reward waits for the end of its frame: a reward that the SDK
  // raises just after the dismissal still counts.
  engine::Routine AnswerRewardAtEndOfFrame();

  // [SDK events] custom_app_lovin_events.cpp
  void SubscribeBanner(sdk::max::MaxSdk& sdk);
  void SubscribeInterstitial(sdk::max::MaxSdk& sdk);
  void SubscribeRewarded(sdk::max::MaxSdk& sdk);
  void SubscribeAppOpen(sdk::max::MaxSdk& sdk);
  void SubscribeMrec(sdk::max::MaxSdk& sdk);
  void ReportPaid(SupportedAdTypes format, const sdk::max::AdInfo& info);

  // A record with the network, action, unit and (when given) ad source; banner and MREC
  // records also carry their position's name.
  AdEventData Event(std::string_view action, const std::string& adUnit,
                    const std::string& adSource = {}) const;
  AdEventData BannerEvent(std::string_view action, const std::string& adSource = {}) const;
  AdEventData MrecEvent(std::string_view action, const std::string& adSource = {}) const;
  // A debug line; a text that begins with a blank follows the adapter's object text.
  void Debug(std::string_view text) const;
  std::string ObjectText() const;

  AdsManager* manager_;

  int maxRetryCount = 10;
  float waitAdditionRetryLoadAd = 0;
  UserConsent consent = UserConsent::Unset;
  UserConsent ccpaConsent = UserConsent::Unset;
  bool debug = false;
  bool initialized = false;
  bool isCallActionLoadAds = false;
  bool directedForChildren = false;

  std::string bannerId;
  std::string interstitialId;
  std::string rewardedVideoId;
  std::string appOpenId;
  std::string mrecId;

  int retryNumberInterstitial = 0;
  int retryNumberRewarded = 0;
  int retryNumberAppOpen = 0;
  int retryNumberMrec = 0;
  float reloadTimeOfInterstitial = 30;
  float reloadTimeOfRewardVideo = 30;
  float reloadTimeOfAppOpen = 30;
  float reloadTimeOfMrec = 30;
  bool isLockReloadInter = false;
  bool isLockReloadReward = false;
  bool isLockReloadAppOpen = false;
  ShowStamp timeShowInterstitial;
  ShowStamp timeShowRewarded;
  ShowStamp timeShowAppOpen;
  std::string adSourceNameInterstitial;
  std::string adSourceNameRewarded;
  std::string adSourceNameAppOpen;
  std::string adSourceNameBanner;

  Callback OnInterstitialClosed;
  TextCallback OnInterstitialClosedWithAdvertiser;
  BoolCallback OnCompleteMethod;
  // The dismissed rewarded ad's callback, waiting for the end of the frame (see above).
  BoolCallback pendingRewardAnswer_;
  Callback OnAppOpenAdClosed;
  BoolCallback DisplayResult;
  bool rewardedVideoCompleted = false;
  bool bannerUsed = false;
  bool isCalledCreateBanner = false;
  // The created banner has loaded (and not failed since): showing it again answers at once.
  bool bannerLoaded_ = false;
  bool isMrecLoaded = false;

  // Which formats' SDK handlers are subscribed (each exactly once).
  bool sdkInitialized_ = false;
  bool subscribedInit_ = false;
  bool subscribedBanner_ = false;
  bool subscribedInterstitial_ = false;
  bool subscribedRewarded_ = false;
  bool subscribedAppOpen_ = false;
  bool subscribedMrec_ = false;
  std::string countryCode_;
  // The SDK the handlers were subscribed to; compared, never followed, once it may be gone.
  const sdk::max::MaxSdk* subscribedSdk_ = nullptr;
};

}  // namespace KobuToolKit
