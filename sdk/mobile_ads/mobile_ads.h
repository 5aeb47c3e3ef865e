// The AdMob SDK as the ad adapter uses it: start-up, the request configuration, loads of
// interstitial, rewarded and app-open ads, banner views, native ad loaders (the native-ads
// add-on, used by the toolkit's native controllers), and the consent platform. Every
// answer comes later, on the main thread at the start of a frame.
//
// The SDK in use is the one of the innermost open engine::ServiceScope<MobileAds> (the app
// or a test opens it over a Sandbox); with none open, a sandbox made on first use that
// fills everything with the default profile. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "sdk/mobile_ads/ad_types.h"
#include "sdk/mobile_ads/banner_view.h"
#include "sdk/mobile_ads/consent.h"
#include "sdk/mobile_ads/full_screen_ad.h"
#include "sdk/mobile_ads/native_ad.h"

namespace sdk::mobile_ads {

class MobileAds {
 public:
  using InitializationCallback = std::function<void(const InitializationStatus& status)>;

  virtual ~MobileAds() = default;

  // The SDK in use (see above); never null.
  static MobileAds& Current();

  // Starts the SDK; `done` runs once it is ready. Loads may be asked for before that.
  virtual void Initialize(InitializationCallback done) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // Platform switches kept for the record: events always reach the caller on the main
  // thread here, and the app never pauses by itself.
  virtual void SetRaiseAdEventsOnMainThread(bool enabled) = 0;
  virtual void SetAppPauseOnBackground(bool enabled) = 0;

  // `done` runs once, with the ad or the error. Loads fail while the device is offline.
  virtual void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                                FullScreenLoadCallback done) = 0;
  virtual void LoadRewarded(std::string_view adUnitId, const AdRequest& request,
                            FullScreenLoadCallback done) = 0;
  virtual void LoadAppOpen(std::string_view adUnitId, const AdRequest& request,
                           FullScreenLoadCallback done) = 0;
  // A new view, not yet loading.
  virtual BannerViewPtr CreateBanner(std::string_view adUnitId, AdSize size,
                                     AdPosition position) = 0;
  // A loader of native ads for the unit, not yet loading.
  virtual AdLoaderPtr CreateNativeAdLoader(std::string_view adUnitId) = 0;

  // Consent platform. `done` runs once; an error leaves the status as it was.
  virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters,
                                 ConsentCallback done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  // Whether a form can be loaded (known after an update).
  virtual bool IsConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(ConsentFormCallback done) = 0;
};

}  // namespace sdk::mobile_ads
