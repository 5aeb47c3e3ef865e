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
//   advertisements_pacing.cpp   pacing, the eligibility verdict, "call_show", the delayed
//                               full-screen show with its overlay
//   advertisements_interstitial.cpp  the interstitial shows and the loading-screen waits
//   advertisements_app_open.cpp the app-open shows, its loading-screen wait, the resume rule
//   advertisements_rewarded.cpp rewarded requests and the no-video toast
//   advertisements_banner.cpp   banner routing and fall-through, the banner's return after a
//                               full-screen ad, the re-request on reconnection
//   advertisements_mrec_native.cpp  MREC and native routing
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

  // The banner's return after a full-screen ad ends (a wanted MREC restored, then after 0.5 s
  // of real time the banner forced back). When set, this runs instead (a test's probe).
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
  //
  // Every interstitial and app-open request first reports a "call_show" step (when a network
  // was found) carrying the eligibility verdict and, kept as the toolkit always had it, the
  // placement of the previous request of the format: the new one is stored only once the
  // gate has passed. A `closed` callback handed in runs exactly once: at once when the gate
  // refuses, when no network has an ad, or when the ad is gone by the time the overlay wait
  // ends; otherwise when the ad is dismissed or fails to display.

  using Callback = std::function<void()>;
  using BoolCallback = std::function<void(bool)>;
  using TextCallback = std::function<void(std::string)>;
  // The placement of the loading-screen requests (the facade presets every format to it).
  static constexpr const char* kLoadingPlacement = "loaing|||start_init_ads";
  static constexpr const char* kResumePlacement = "resume|||";
  static constexpr float kLoadingWaitStep = 0.1f;      // seconds of game time per check
  static constexpr float kLoadingOverlayTimeOut = 20;  // seconds of real time
  static constexpr float kBannerReturnDelay = 0.5f;    // seconds of real time
  static constexpr float kToastDelay = 0.02f;          // seconds of real time
  static constexpr const char* kNoVideoText = "Video is not ready yet";

  // ---- pacing (advertisements_pacing.cpp) ----

  // Game time at which the last show of the format was started, 0 = never. Written when the
  // manager decides to show (before the overlay and before the ad is on screen); nothing
  // clears them, so a failed attempt still counts.
  float timeShowAppOpen = 0;
  float timeShowInterstitial = 0;
  float timeShowRewarded = 0;
  // The loading-screen waits: game seconds waited so far and whether the wait succeeded;
  // never reset, so each wait succeeds at most once per process.
  float tickWaitInterWhenLoading = 0;
  float tickWaitOpenAdWhenLoading = 0;
  bool isShowedInterWhenLoading = false;
  bool isShowedAppOpenWhenLoading = false;

  const std::string& PositionShowInterstitial() const { return positionShowInterstitial; }
  void PositionShowInterstitial(std::string value) { positionShowInterstitial = std::move(value); }
  const std::string& PositionShowAppOpen() const { return positionShowAppOpen; }
  void PositionShowAppOpen(std::string value) { positionShowAppOpen = std::move(value); }
  const std::string& PositionShowRewarded() const { return positionShowRewarded; }
  void PositionShowRewarded(std::string value) { positionShowRewarded = std::move(value); }
  const std::string& PositionShowNativeAd() const { return positionShowNativeAd; }
  void PositionShowNativeAd(std::string value) { positionShowNativeAd = std::move(value); }

  // Pacing on game time: never before the format's from-start interval (strictly after it),
  // and at least the format's gaps (equality admitted) after the last interstitial, app-open
  // and rewarded show.
  bool CanShowInterstitial() const;
  bool CanShowOpenAd() const;
  // The eligibility verdict reported with "call_show", an ADConditionShowReult member name.
  // A report only: it never decides a show (it looks at readiness, answers Co_Eligible
  // before any show and at exactly the from-start interval).
  std::string AdConditionShowReult(SupportedAdTypes type, bool isAdLoaded) const;
  // allowShowAds and some listed network has the ad ready; pacing is not consulted.
  bool IsInterstitialAvailable() const;
  bool IsAppOpenAvailable() const;
  // The first network of that kind in the interstitial list, and whether allowShowAds is on
  // and it has an interstitial ready; (null, false) when it is not listed or ads are off.
  // The pointer lives until the lists are rebuilt.
  std::pair<const Advertiser*, bool> IsInterstitialAvailable(SupportedAdvertisers advertiser) const;
  std::pair<const Advertiser*, bool> AdvertiserShowInterstitialWithPlacement(
      SupportedAdvertisers advertiser) const;
  std::pair<const Advertiser*, bool> IsAvailableShowInterstitialNoIntervalAndWithPlacement(
      SupportedAdvertisers advertiser) const;
  ICustomAds* GetInterstitialAdvertiser() const;
  bool IsShowAppOpenWhenLoadingDone() const { return isShowedAppOpenWhenLoading; }
  // Stamps an app-open show now without showing anything.
  void SkipTimeAppOpen();

  // ---- interstitial shows (advertisements_interstitial.cpp) ----
  // `showLoading` asks for the loading overlay (when enableLoadingShow) and the wait of
  // timeLoadingShow seconds of real time before the ad.

  // Gate: not debugMode, allowShowAds, CanShowInterstitial, a network with an ad.
  void ShowInterstitial(const std::string& position, Callback closed, bool showLoading);
  // As above but, kept as the toolkit always had it, allowShowAds is not consulted; refused,
  // `closed` hears "Unknown", else the network's member name.
  void ShowInterstitial(const std::string& position, TextCallback closed, bool showLoading);
  // As the first, handing the placement to the network.
  void ShowInterstitialWithPlacement(const std::string& adsPlacement, Callback closed,
                                     bool showLoading);
  // Gate: not debugMode and a network with an ad (no pacing, no allowShowAds).
  void ShowInterstitialWhenLoading(const std::string& position, Callback closed, bool showLoading);
  // One network: gate as the first row, for the first network of that kind in the list.
  void ShowInterstitialWithPlacement(SupportedAdvertisers advertiser,
                                     const std::string& adsPlacement, Callback closed,
                                     bool showLoading);
  // As above; refused, `InterstitialUnAvailableClosed` runs at once instead.
  void ShowInterstitialWithPlacement2(SupportedAdvertisers advertiser,
                                      const std::string& adsPlacement,
                                      Callback InterstitialAvailableClosed,
                                      Callback InterstitialUnAvailableClosed, bool showLoading);
  // As above without pacing.
  void ShowInterstitialNoIntervalAndWithPlacement(SupportedAdvertisers advertiser,
                                                  const std::string& position,
                                                  Callback InterstitialAvailableClosed,
                                                  Callback InterstitialUnAvailableClosed,
                                                  bool showLoading);
  // The given network when it has an ad (gate: not debugMode); otherwise the ordinary
  // ShowInterstitial(adsPlacement, closed, true).
  void ShowInterstitialWhenLoadingWithPlacement(const Advertiser& advertiser,
                                                const std::string& adsPlacement, Callback closed,
                                                bool showLoading);
  // The loading screen's wait: checks every 0.1 s of game time, at most the interstitial's
  // from-start interval, once per process; an ad found is shown at "loaing|||start_init_ads"
  // with `completed` as its closed callback, else `completed` runs when the wait ends.
  void ShowInterstitialWhenLoading(Callback completed);
  // The same wait for one network; `fail` (not `completed`) runs when it ends without an ad.
  void ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers(
      SupportedAdvertisers advertiser, Callback completed, Callback fail);

  // ---- app-open shows (advertisements_app_open.cpp) ----

  // Gate: not debugMode, allowShowAds, a network with an ad (no pacing); after the overlay
  // (enableLoadingShow) without a closed callback. Stores the placement in any case.
  void ShowAppOpenAd(const std::string& position);
  // At once, with `closed`; gate adds CanShowOpenAd.
  void ShowAppOpenAdWithConditions(const std::string& position, Callback closed);
  // At once, with `closed`; no pacing.
  void ShowAppOpenAdWithNoConditions(const std::string& position, Callback closed);
  void ShowAppOpenWhenLoading(const std::string& position, Callback closed);
  // The loading screen's wait for an app-open ad: `completed` once one is ready (the game
  // shows it), `fail` when the wait ends without one; once per process.
  void ShowAppOpenWhenLoading(Callback completed, Callback fail);

  // ---- rewarded (advertisements_rewarded.cpp) ----

  // Some listed network has a rewarded ad ready; allowShowAds is not consulted.
  bool IsRewardVideoAvailable() const;
  // `CompleteMethod(true)` rewards the player. debugMode, or no rewarded network listed
  // (kept: a document that switches rewarded off makes every reward free; a warning is
  // logged), rewards at once without an ad. Listed networks without an ad: the "Video is not
  // ready yet" toast after 0.02 s of real time and no callback. Not paced, but stamps
  // timeShowRewarded, which paces the other two formats.
  void ShowRewardedVideo(const std::string& position, BoolCallback CompleteMethod);
  void ShowRewardedVideoWithPlacement(BoolCallback CompleteMethod, const std::string& adsPlacement);
  // That network first; when it is not listed or has no ad, the ordinary request above.
  void ShowRewardedVideo(SupportedAdvertisers advertiser, const std::string& position,
                         BoolCallback CompleteMethod);

  // ---- banner (advertisements_banner.cpp) ----

  // A banner reported itself on screen and was not hidden since.
  bool isBannerOnScreen = false;
  // Set by HideBanner / DestroyBanner, cleared by every banner request: stops the
  // fall-through to the next network.
  bool hideBanners = false;
  // The connection was lost: the banner is asked for again when it returns.
  bool isLockReloadBanner = false;

  // Unless debugMode or ads are off: every network's used mark cleared, then the first
  // network in order that has a banner and was not used since; a failure falls through to
  // the next one, until "No Banners Available".
  void ShowBanner();
  void ShowBanner(BannerType type, BannerPosition position);
  // That network first (debugMode not consulted), then the order.
  void ShowBanner(SupportedAdvertisers advertiser);
  // On every network, not only the banner list.
  void HideBanner();
  void DestroyBanner();
  void ForceReloadBanner();
  // The current network shows its banner again, or a new request when there is none.
  void ForceShowBanner();
  // A forced reload first when a collapsible banner is allowed now, then ForceShowBanner.
  void ShowBannerCollap();
  bool IsBannerAvailable() const;
  bool IsBannerOnScreen() const { return isBannerOnScreen; }
  // The current network's height when above 0, else 100 (pixels).
  float GetBannerHeight() const;
  // The display answer of a banner request by order.
  void BannerDisplayedResult(bool ok);
  // The network last asked to show a banner, or null.
  ICustomAds* currentBannerAdvertiser() const;

  // ---- MREC and native (advertisements_mrec_native.cpp) ----

  // An MREC was shown and not hidden by HideMrec / DestroyMrec since (an app-open ad hides
  // it but keeps the flag, so it comes back after the ad).
  bool isShowingMrec = false;
  // The game's side, filled by its ad facade at boot: whether the game still wants an MREC
  // on screen, and its own operation that shows one. Left empty: no MREC is wanted.
  std::function<bool()> gameWantsMrec;
  std::function<void()> gameShowMrecAds;

  ICustomAds* GetMrecAdvertiser() const;
  bool IsMrecReady() const;
  // (null, false) when ads are off or no MREC network; else (it, whether it has one ready).
  std::pair<ICustomAds*, bool> IsMrecAvailable() const;
  bool IsMrecShowing() const { return isShowingMrec; }
  void ShowMRec(MrecPosition position);
  // Ready: `ActionAvailable(true)` first, then shown at the stored position; else false.
  void ShowMRec(BoolCallback ActionAvailable);
  void HideMrec();
  void DestroyMrec();
  void HideMrecForAppOpen();
  ICustomAds* currentMrecAdvertiser() const;

  ICustomAds* GetNativeAdvertiser() const;
  void LoadNativeAd();
  bool IsNativeAdReady() const;
  std::optional<NativeAdData> GetNativeData(const std::string& position);
  std::optional<NativeAdData> GetCurrentNativeData() const;
  void NativeAdRegisterGameObject(NativeAdComponentType type, engine::GameObject& uiObject);
  void NativeAdRegisterGameObject(engine::GameObject& uiObject);
  ICustomAds* currentNativeAdvertiser() const;

  // The banner's re-request after a lost connection (advertisements_banner.cpp).
  void Update() override;
  // The app-open ad on return to the app (advertisements_app_open.cpp).
  void OnApplicationPause(bool paused) override;

 private:
  // A full-screen show once its gate has passed: the overlay and its wait (when asked), then
  // the adapter, then the banner / MREC step and OnAdShow. When the ad is gone by then,
  // `cannotShow` answers the caller at once instead.
  struct FullScreenShow {
    SupportedAdTypes type = SupportedAdTypes::None;
    SupportedAdvertisers network = SupportedAdvertisers::Admob;
    bool overlay = false;
    std::function<void(ICustomAds&)> show;
    Callback cannotShow;
  };
  void StartFullScreenShow(FullScreenShow show);
  engine::Routine FullScreenShowRoutine(FullScreenShow show);
  void FinishFullScreenShow(const FullScreenShow& show);
  void ShowAdOverlay();
  // Reports "call_show" for the format through its handler; a failure is logged and ignored.
  void ReportCallShow(SupportedAdTypes type, ICustomAds& adapter);
  // The first network of that kind in `list`, or null.
  static const Advertiser* FindInList(const std::vector<Advertiser>& list,
                                      SupportedAdvertisers advertiser);
  ICustomAds* AdapterOf(std::optional<SupportedAdvertisers> network) const;
  // The pacing rule shared by both formats.
  bool PacingAllows(float fromStart, float gapAppOpen, float gapInterstitial,
                    float gapRewarded) const;

  // One-network interstitial rows.
  void ShowInterstitialFrom(const Advertiser& network, const std::string& adsPlacement,
                            Callback closed, bool showLoading);
  engine::Routine InterstitialWhenLoadingRoutine(Callback completed);
  engine::Routine InterstitialWhenLoadingOneNetworkRoutine(SupportedAdvertisers advertiser,
                                                           Callback completed, Callback fail);
  engine::Routine AppOpenWhenLoadingRoutine(Callback completed, Callback fail);
  void ShowAppOpenFrom(ICustomAds& adapter, const std::string& position, Callback closed);

  void ShowRewardedFrom(ICustomAds& adapter, const std::string& position,
                        std::optional<std::string> placement, BoolCallback CompleteMethod);
  void ShowNoVideoToast();
  engine::Routine NoVideoToastRoutine();

  void LoadBanner(bool specific, SupportedAdvertisers advertiser);
  void LoadBannerByOrder();
  void RestoreBannerAfterFullScreen();
  engine::Routine BannerReturnRoutine();

  std::optional<SupportedAdvertisers> currentBannerNetwork_;
  std::optional<SupportedAdvertisers> currentMrecNetwork_;
  std::optional<SupportedAdvertisers> currentNativeNetwork_;
  // Networks asked in the current walk of the banner order; a network that answers before
  // it marks itself used is not asked twice.
  std::vector<SupportedAdvertisers> bannerTried_;
  // A banner was asked for in this run, so a returning connection asks again.
  bool bannerRequested_ = false;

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
