// Advertisements: the toolkit's mediation manager, the single object through which the game
// asks for ads. It owns one adapter per switched-on network (made from the current
// AdapterFactoryTable), keeps per ad type the ordered list of networks that serve it, picks
// the first one with an ad ready, carries the settings the adapters read, stores the consent
// choices, and fans every ad step out to its hooks, to analytics and to attribution.
//
// It lives on the persistent host "MobieAdsScripts" (PersistentLazySingleton) for the whole
// run. Start-up: Initialize -> settings import (asset "AdSettingsData" and remote values) ->
// adapters added -> consent step (stored choice, offline, or AdMob's own form) -> consent
// continuation -> ContinueInitialization (adapters started, lists built, ad order applied).
//
// The class is split by concern over several files:
//   advertisements.cpp          creation, start-up, consent step, collapsible-banner clock
//   advertisements_import.cpp   settings import and remote overrides
//   advertisements_consent.cpp  consent store, the toolkit's consent popup
//   advertisements_orders.cpp   lists, ad order (remote, handed in, downloaded), selection,
//                               manual-load go-ahead, connectivity probe
//   advertisements_fanout.cpp   the step handlers and the level counters
//   advertisements_paid.cpp     paid impressions, native consent hand-over
// Showing ads (interstitial and app-open pacing, rewarded, banner, MREC and native routing)
// adds its own files; its state has its place in the sections marked below.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "toolkit/ads/adapters/ad_records.h"
#include "toolkit/ads/adapters/ad_types.h"
#include "toolkit/ads/adapters/ads_manager.h"
#include "toolkit/ads/adapters/custom_ads.h"
#include "toolkit/ads/mediation/ad_order.h"
#include "toolkit/ads/mediation/ad_settings.h"
#include "toolkit/ads/mediation/advertiser.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

class KobuCommonPopupLoading;
struct LevelEvent;

class Advertisements : public PersistentLazySingleton<Advertisements>, public AdsManager {
 public:
  static constexpr const char* kObjectName = "MobieAdsScripts";
  static constexpr double kProbeTimeoutSeconds = 3;  // real time

  // ---- start-up (advertisements.cpp) ----

  // Starts ads once per run; later calls do nothing, also while the consent form is open.
  void Initialize();
  // Set when initialisation starts and again when it completes.
  bool initialized = false;
  // A network's own consent form was started.
  bool isGDPRAvailable = false;

  // ---- settings (advertisements_import.cpp) ----

  // The loaded asset (shared through the resource cache); null when it is missing.
  AdSettings* adSettings = nullptr;
  // Pacing, seconds of game time.
  float intervalAppOpenFromStart = 5;
  float intervalBetweenAppOpen = 5;
  float intervalBetweenAppOpenInterstitial = 5;
  float intervalBetweenAppOpenRewarded = 5;
  float intervalInterstitialFromStart = 5;
  float intervalBetweenInterstitial = 5;
  float intervalBetweenInterstitialRewarded = 5;
  float intervalBetweenInterstitialAppOpen = 5;
  bool enableLoadingShow = false;
  bool enableCustomLoadingShow = false;
  float timeLoadingShow = 0;  // seconds of real time
  bool disableAutoShowAppOpenWhenAppPause = false;
  bool useAdmobCollapsibleBanner = false;
  float intervalCollapsibleBannerFromStart = 0;  // seconds of game time
  float intervalBetweenCollapsibleBanner = 5;    // seconds of game time
  bool hideBannerWhenShowAppOpen = false;
  bool hideBannerWhenShowInterstitial = false;
  bool hideBannerWhenShowRewarded = false;
  bool debugMode = false;

  // ---- switches the game sets ----

  bool allowShowAds = true;
  bool allowShowBanner = true;
  bool allowShowAppOpenWhenAppPause = true;
  bool AllowShowAppOpenWhenAppPause() const { return allowShowAppOpenWhenAppPause; }
  void AllowShowAppOpenWhenAppPause(bool value) { allowShowAppOpenWhenAppPause = value; }
  bool AllowShowAds() const { return allowShowAds; }

  // ---- placements (read by the handlers; written by the show operations and the facade) ----

  std::string positionShowInterstitial;
  std::string positionShowRewarded;
  std::string positionShowAppOpen;
  std::string positionShowNativeAd;

  // ---- consent (advertisements_consent.cpp) ----

  static constexpr std::string_view kUserConsentKey = "UserConsent";
  static constexpr std::string_view kCcpaConsentKey = "CcpaConsent";
  // Stores 1 (accept) or 2 (deny); once initialised, passes the state to every adapter.
  void SetUserConsent(bool accept);
  void SetCCPAConsent(bool accept);
  void UpdateUserConsent();
  // The stored value under the preference key; a missing key or a value outside 0-2 reads
  // as Unset (the stored value is left as it is).
  static UserConsent GetConsent(std::string_view fileName);
  static bool ConsentWasSet(std::string_view fileName);
  static UserConsent GetUserConsent();
  static UserConsent GetCCPAConsent();
  static bool UserConsentWasSet();
  static bool CCPAConsentWasSet();
  // Builds the toolkit's consent popup from the asset's templates, or calls `closed` at once
  // when the asset lacks them. `closed` runs once, when the popup goes.
  void LoadPopupTermAndPrivacy(std::function<void()> consentPopupClosed);
  // oldLayer + 1, capped at 32767.
  static int IncreaseSortingOrder(int oldLayer);

  // ---- lists and order (advertisements_orders.cpp) ----

  std::vector<Advertiser> allAdvertisers;
  std::vector<Advertiser> bannerAdvertisers;
  std::vector<Advertiser> interstitialAdvertisers;
  std::vector<Advertiser> rewardedAdvertisers;
  std::vector<Advertiser> appOpenAdvertisers;
  std::vector<Advertiser> nativeAdvertisers;
  std::vector<Advertiser> mrecAdvertisers;
  const std::vector<Advertiser>& GetAllAdvertisers() const { return allAdvertisers; }
  const std::vector<Advertiser>& GetBannerAdvertisers() const { return bannerAdvertisers; }
  const std::vector<Advertiser>& GetMrecAdvertisers() const { return mrecAdvertisers; }
  const std::vector<Advertiser>& GetInterstitialAdvertisers() const {
    return interstitialAdvertisers;
  }
  const std::vector<Advertiser>& GetRewardedAdvertisers() const { return rewardedAdvertisers; }

  // Keeps a document that LoadRemoteConfigAdOrder prefers over the remote one.
  void SetAdOrder(std::string adOrder);
  // Applies the preferred document (handed in, else the remote "ads_order"), if any. A
  // refused document is logged and changes nothing.
  void LoadRemoteConfigAdOrder();
  // Rewrites the orders from a checked document and rebuilds the lists.
  void UpdateSettings(const AdOrder& adOrder);
  // Rebuilds the six per-type lists from allAdvertisers, sorted by order (stable).
  void ApplySettings();
  // Downloads and applies the document at the asset's externalFileUrl (http... or file...).
  void LoadFile();
  // The adapter of the first listed network that passes the type's test, or null.
  ICustomAds* UseOrder(const std::vector<Advertiser>& list, SupportedAdTypes adType) const;
  // The manual-load go-ahead; remembered, so an adapter whose SDK is ready later still
  // loads its manual formats.
  void LoadAdsManual();
  void CheckInternetAvailability(std::function<void()> success,
                                 std::function<void()> fail) override;
  // The Android entry of a listed network; none when it is not listed.
  std::optional<PlatformSettings> GetPlatformSettings(SupportedAdvertisers advertiser) const;
  void LogDebugGameProces(std::string_view name, std::string_view message) const;

  // ---- hooks (advertisements_fanout.cpp) ----

  using AdHook = engine::Signal<const AdEventData&>;
  AdHook OnBannerCallLoad, OnBannerRequest, OnBannerLoaded, OnBannerLoadFailed, OnBannerCallShow,
      OnBannerFailed, OnBannerClicked, OnBannerOpen, OnBannerPaid, OnBannerShow, OnBannerHide;
  AdHook OnInterCallLoad, OnInterRequest, OnInterLoaded, OnInterLoadFailed, OnInterCallShow,
      OnInterOpen, OnInterShowFailed, OnInterClicked, OnInterClosed, OnInterPaid;
  AdHook OnRewardedCallLoad, OnRewardedRequest, OnRewardedLoaded, OnRewardedLoadFailed,
      OnRewardedCallShow, OnRewardedOpen, OnRewardedShowFailed, OnRewardedClicked, OnRewardedClosed,
      OnRewardedRecieve, OnRewardedPaid;
  AdHook OnAppOpenCallLoad, OnAppOpenRequest, OnAppOpenLoaded, OnAppOpenLoadFailed,
      OnAppOpenCallShow, OnAppOpenOpen, OnAppOpenShowFailed, OnAppOpenClicked, OnAppOpenClosed,
      OnAppOpenPaid;
  AdHook OnNativeCallLoad, OnNativenRequest, OnNativeLoaded, OnNativeLoadFailed, OnNativeCallShow,
      OnNativeOpen, OnNativeShowFailed, OnNativeClicked;
  AdHook OnMrecCreate, OnMrecLoad, OnMrecLoaded, OnMrecLoadFailed, OnMrecClicked, OnMrecPaid,
      OnMrecOpened, OnMrecClosed;
  engine::Signal<> OnNativeShowing;
  // (network member name, ad type member name, the impression), for every paid impression.
  engine::Signal<const std::string&, const std::string&, const AdPaidData&> OnPaid;
  // A full-screen ad is started by the manager / closed or failed to display.
  engine::Signal<SupportedAdTypes> OnAdShow;
  engine::Signal<SupportedAdTypes> OnAdHide;

  void HandleBannerCallLoad(AdEventData data) override;
  void HandleBannerRequest(AdEventData data) override;
  void HandleBannerLoaded(AdEventData data) override;
  void HandleBannerLoadFailed(AdEventData data) override;
  void HandleBannerCallShow(AdEventData data) override;
  void HandleBannerShow(AdEventData data) override;
  void HandleBannerClicked(AdEventData data) override;
  void HandleBannerOpen(AdEventData data) override;
  void HandleBannerPaid(AdEventData data) override;
  void HandleInterstitialCallLoad(AdEventData data) override;
  void HandleInterstitialRequest(AdEventData data) override;
  void HandleInterstitialLoaded(AdEventData data) override;
  void HandleInterstitialLoadFailed(AdEventData data) override;
  void HandleInterstitialCallShow(AdEventData data) override;
  void HandleInterstitialOpen(AdEventData data) override;
  void HandleInterstitialShowFailed(AdEventData data) override;
  void HandleInterstitialClosed(AdEventData data) override;
  void HandleInterstitialClicked(AdEventData data) override;
  void HandleInterstitialPaid(AdEventData data) override;
  void HandleRewardedCallLoad(AdEventData data) override;
  void HandleRewardedRequest(AdEventData data) override;
  void HandleRewardedLoaded(AdEventData data) override;
  void HandleRewardedLoadFailed(AdEventData data) override;
  void HandleRewardedCallShow(AdEventData data) override;
  void HandleRewardedOpen(AdEventData data) override;
  void HandleRewardShowFailed(AdEventData data) override;
  void HandleRewardedClicked(AdEventData data) override;
  void HandleRewardedClosed(AdEventData data) override;
  void HandleRewardedPaid(AdEventData data) override;
  void HandleRewardedRecieve(AdEventData data) override;
  void HandleAppOpenCallLoad(AdEventData data) override;
  void HandleAppOpenRequest(AdEventData data) override;
  void HandleAppOpenLoaded(AdEventData data) override;
  void HandleAppOpenLoadFailed(AdEventData data) override;
  void HandleAppOpenCallShow(AdEventData data) override;
  void HandleAppOpenOpen(AdEventData data) override;
  void HandleAppOpenShowFailed(AdEventData data) override;
  void HandleAppOpenClicked(AdEventData data) override;
  void HandleAppOpenPaid(AdEventData data) override;
  void HandleAppOpenClosed(AdEventData data) override;
  void HandleNativeCallLoad(AdEventData data) override;
  void HandleNativeRequest(AdEventData data) override;
  void HandleNativeLoaded(AdEventData data) override;
  void HandleNativeOpen(AdEventData data) override;
  void HandleNativeAdLoadFailed(AdEventData data) override;
  void HandleNativeAdCallShow(AdEventData data) override;
  void HandleNativeClicked(AdEventData data) override;
  void HandNativeShowing() override;
  void HandleMrecCreate(AdEventData data) override;
  void HandleMrecLoad(AdEventData data) override;
  void HandleMrecLoaded(AdEventData data) override;
  void HandleMrecLoadFailed(AdEventData data) override;
  void HandleMrecClicked(AdEventData data) override;
  void HandleMrecPaid(AdEventData data) override;
  void HandleMrecOpened(AdEventData data) override;
  void HandleMrecClosed(AdEventData data) override;

  // The banner's return after a full-screen ad ends (0.5 s of real time, then the banner is
  // forced back and a wanted MREC restored). The banner routing installs it; until then
  // nothing is restored and a debug line says so.
  std::function<void()> delayedBannerRoutine;

  // Hides the toolkit's loading overlay (and the game's own, through its hook), even when
  // none is up.
  static void HideLoading();
  // The toolkit's overlay, or null when the UI layer has none.
  static KobuCommonPopupLoading* PopupLoading();

  // ---- paid events (advertisements_paid.cpp) ----

  void HandlePaidEvent(SupportedAdvertisers advertiser, SupportedAdTypes adType,
                       AdPaidData paidData) override;
  // "Value of ErrorMessage is null" for an empty message, else its first 90 code points.
  static std::string ConvertErrorMessage(std::string_view errorMessage);

  // The native controllers' request extras, published by the AdMob adapter when its SDK is
  // ready and when consent changes; the last values stay for controllers that come later.
  void PublishNativeConsent(const NativeConsent& consent) override;
  engine::Signal<const NativeConsent&> OnNativeConsent;
  std::optional<NativeConsent> nativeConsent;

  // ---- collapsible banner clock (advertisements.cpp) ----

  float timeShowCollapsibleBanner = 0;  // game time of the last collapsible banner, 0 = never
  bool CanShowCollapsibleBanner() const override;
  void SetTimeShowCollapsibleBanner() override;

  // ---- showing (interstitial / app-open pacing, rewarded, banner, MREC, native routing) ----
  // Added in their own files.

 private:
  // Start-up steps.
  void InitAdSettings(std::function<void()> completion);
  // False when the asset is missing (initialisation stops there).
  bool ImportAdSettings();
  void AddAdvertiser(SupportedAdvertisers network);
  void OnConsentStepDone();
  engine::Routine ConsentContinuation();
  void ContinueInitialization();

  // Fan-out helpers.
  void LevelCounterStep(std::int32_t LevelEvent::*counter);
  void StartDelayedBannerRoutine();
  void DebugLine(std::string_view message) const;

  // Routines of the manager's host.
  engine::Routine LoadFileRoutine(std::string url);

  // Applies a document text; false (logged) when it is refused.
  bool ApplyAdOrderText(std::string_view json, std::string_view source);

  std::string _adOrderJson;
  bool consentStepCompleted_ = false;
};

}  // namespace KobuToolKit
