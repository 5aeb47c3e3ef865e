// NativeAdController<Derived>: what the two native ad controllers share (the collapsible
// native ad's and the native interstitial's). Each loads native ads for its own ad unit
// straight from the AdMob SDK's native loader (not through an adapter), keeps the loaded ad,
// hands its content out as NativeAdData, registers the panels' objects with it for click
// tracking, and reports every step to the mediation manager's native handlers.
//
// Load rules: nothing while the game's switch is off or the unit is empty; offline, the load
// waits for the connection (checked each frame); a load is refused while one is in flight or
// while a loaded ad has not been handed out. A failure is retried after
// waitAdditionRetryLoadAd + 2^min(6, tries) seconds of game time, up to maxRetryCount tries;
// a spell offline and a successful load reset the count. One ad is handed out fresh once,
// then as the same data again, one display per component type: the eighth display of an
// ad gets nothing.
//
// The controller takes the request extras from the manager (published by the AdMob adapter
// when its SDK is ready). It is a persistent toolkit service: Derived::Instance(). Main
// thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "sdk/mobile_ads/ad_types.h"
#include "sdk/mobile_ads/native_ad.h"
#include "toolkit/ads/adapters/ad_records.h"
#include "toolkit/ads/adapters/ad_types.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

template <class Derived>
class NativeAdController : public PersistentLazySingleton<Derived> {
 public:
  // The most component types one ad takes, one per display.
  static constexpr std::size_t kMaxComponentTypes = 7;

  std::int32_t maxRetryCount = 1;
  float waitAdditionRetryLoadAd = 0;  // seconds added before each retry
  // The loaded ad, and the data last taken from it (none until the first hand-out).
  sdk::mobile_ads::NativeAdPtr nativeAd;
  std::optional<NativeAdData> currentNativeAd;
  // Taken from the settings at the first load that finds it empty.
  std::string nativeId;
  std::int32_t currentRetryNativeAd = 0;
  // A retry is to be scheduled in the next frame.
  bool nativeAdFailedToLoad = false;
  // A loaded ad has not been handed out yet.
  bool nativeAdReady = false;
  bool isNativeAdLoading = false;
  float reloadTimeOfNativeAd = 30;  // seconds of game time before the scheduled retry
  // A load met the device offline: it is made again when the connection returns.
  bool isLockReloadNatve = false;
  // Request extras "npa", "rdp" and "is_designed_for_families", as handed over.
  std::string consent;
  std::string ccpaConsent;
  std::string designedForFamilies;
  // The component types already registered for the current ad.
  std::vector<NativeAdComponentType> ListNativeAdComponentTypes;

  void SetConsent(std::string consentValue, std::string ccpaValue, std::string familiesValue);
  // Starts a load when the rules above allow it.
  void LoadNativeAd();
  // Reports "call_show", then the ad's data: fresh on the first call after a load, the same
  // data again later, none once seven component types are registered (or before any ad).
  std::optional<NativeAdData> GetNativeAdData();
  virtual bool IsNativeAdAvailable() = 0;
  // One component of the held ad; nothing without an ad.
  void NativeAdRegisterGameObject(NativeAdComponentType type, engine::GameObject& uiObject);
  // The object as the next type, in the order Image, Icon, AdChoices, HeadlineText,
  // BodyText, AdvertiserText, CTA, not yet registered; nothing once all seven are.
  void NativeAdRegisterGameObject(engine::GameObject& uiObject);

 protected:
  // The game's switch and the ad unit from the settings; the word in the log lines
  // ("Collap", "Inter").
  virtual bool SwitchOn() const = 0;
  virtual std::string SettingsAdUnit() const = 0;
  virtual std::string_view KindName() const = 0;
  // The request extras arrived (the AdMob SDK is ready, or the consent changed); `first`
  // the first time in this run.
  virtual void OnConsentArrived(bool first) { (void)first; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleLoaded(const sdk::mobile_ads::NativeAdPtr& ad);
  void HandleFailed(const sdk::mobile_ads::AdError& error);
  void HandleOpening();
  void HandleClosed();
  void TakeConsent(const NativeConsent& values);
  void DropLoader();
  std::string LogText(std::string_view pattern) const;

  sdk::mobile_ads::AdLoaderPtr loader_;
  bool consentArrived_ = false;
};

}  // namespace KobuToolKit
