// ICustomAds: the contract between the mediation manager and one ad network's adapter.
//
// Overview of the adapter contract (toolkit/ads/adapters, target toolkit_ads_adapters):
// - custom_ads.h (this file): ICustomAds in slot order and AdapterFactory, the function the
//   composition root puts in the manager's factory table to make one network's adapter.
// - ads_manager.h: AdsManager, the manager as an adapter sees it: settings it reads, the
//   manual-load go-ahead, the handler per ad step, HandlePaidEvent, the connectivity probe.
// - ad_types.h: the enumerations (member names are wire texts), MemberName / ParseMember.
// - ad_records.h: AdPaidData, AdLoadFailedData, NativeAdData, NativeConsent; the step record
//   itself is AdEventData of toolkit/analytics.
// - ad_settings_records.h: AdvertiserId, PlatformSettings, AdTypeSettings,
//   MediationSettings, AdvertiserSettings (records of the ad settings asset).
// - ad_conventions.h: what every adapter does alike: the Android entry and ad-unit ids with
//   the remote AdKey override, the test device, load gating offline/online, the retry
//   rule, AdDistance / AdDuration stamps, revenue conversion, ConvertErrorMessage.
//
// An adapter is a component (engine::Behaviour) on the manager's persistent host that also
// implements ICustomAds. Every operation returns at once; loads and shows finish later
// through the manager's handlers. Availability queries have no side effects and may be
// called every frame. A show is only called after its availability query said true. A
// completion callback handed to a show is held until it fires once, then dropped. A closed
// callback (interstitial, app open) runs exactly once: on dismissal, on display failure, at
// once when the show cannot start, and at once when a later show of the format replaces it.
// After a dismissal or a display failure the adapter reloads the format by itself. Main
// thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ads/adapters/ad_records.h"
#include "toolkit/ads/adapters/ad_settings_records.h"
#include "toolkit/ads/adapters/ad_types.h"

namespace engine {
class GameObject;
}

namespace KobuToolKit {

class AdsManager;

class ICustomAds {
 public:
  using Callback = std::function<void()>;
  using BoolCallback = std::function<void(bool)>;
  using TextCallback = std::function<void(std::string)>;

  virtual ~ICustomAds() = default;

  // 0. Starts the SDK with the stored consent and the adapter's platform entries.
  // Idempotent: a second call only refreshes the copied manager settings (debug, retry limit,
  // extra retry wait; AppLovin also the consent) and returns. Loading starts by itself once
  // the SDK reports ready.
  virtual void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                             const std::vector<PlatformSettings>& platformSettings) = 0;
  // 1-5. Native ads: empty in both network adapters (native ads have their own controllers).
  virtual void LoadNativeAd() = 0;
  virtual bool IsNativeAdAvailable() = 0;
  virtual void NativeAdRegisterGameObject(engine::GameObject& uiObject) = 0;
  virtual void NativeAdRegisterGameObject(NativeAdComponentType type,
                                          engine::GameObject& uiObject) = 0;
  virtual std::optional<NativeAdData> GetNativeAdData() = 0;
  // 6-8. App open. Without an ad ready the callback form answers `closed` at once.
  virtual bool IsAppOpenAvailable() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void ShowAppOpenAd(Callback closed) = 0;
  // 9-11. Rewarded. Without an ad nothing happens and `completed` is never called. AdMob
  // calls it with true on the reward only; AppLovin on dismissal, with whether the reward
  // came. Neither calls it on a display failure.
  virtual bool IsRewardVideoAvailable() = 0;
  virtual void ShowRewardVideo(BoolCallback completed) = 0;
  virtual void ShowRewardVideo(BoolCallback completed, const std::string& placement) = 0;
  // 12-15. Interstitial: `closed` is called exactly once, on dismissal or display failure,
  // or at once without an ad ready; the text form receives the advertiser's member name
  // ("Admob", "AppLovin").
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(Callback closed) = 0;
  virtual void ShowInterstitial(Callback closed, const std::string& placement) = 0;
  virtual void ShowInterstitial(TextCallback closed) = 0;
  // 16-22. Banner. `displayed` is answered once: true on screen, false when the load fails
  // (AdMob also when hidden or destroyed first); an offline load leaves it unanswered.
  virtual bool IsBannerAvailable() = 0;
  virtual void ShowBanner(BoolCallback displayed) = 0;
  virtual void HideBanner() = 0;
  virtual void ForceReloadBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual bool BannerAlreadyUsed() = 0;
  virtual void ResetBannerUsage() = 0;
  // 23-26. MREC (AppLovin only; empty / false in AdMob).
  virtual bool IsMrecAvailable() = 0;
  virtual void ShowMRec() = 0;
  virtual void HideMRec() = 0;
  virtual void DestroyMrec() = 0;
  // 27-29. Consent. ShowBuiltInConsentWindow runs the network's own form and calls
  // `consentPopupClosed` once (AdMob); AppLovin has none and never calls back.
  virtual void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) = 0;
  virtual bool HasBuiltInConsentWindow() = 0;
  virtual void ShowBuiltInConsentWindow(Callback consentPopupClosed) = 0;
  // 30. Banner height in screen pixels (AdMob: measured at creation, 100 before; AppLovin 0).
  virtual float BannerHeight() = 0;
  // 31-34.
  virtual SupportedAdvertisers SupportedAdvertiser() = 0;
  virtual std::string InterstitialId() = 0;
  virtual std::string RewardedId() = 0;
  virtual std::string AppOpenId() = 0;
};

// Makes one network's adapter as a component of `host` (the manager's persistent object),
// reporting to `manager`; null when it cannot. The adapter lives as long as `host`.
using AdapterFactory = std::function<ICustomAds*(engine::GameObject& host, AdsManager& manager)>;

}  // namespace KobuToolKit
