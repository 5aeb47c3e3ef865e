/*
 * Loads one AdMob native ad at a time and hands its contents to the UI, reporting the stages to
 * Advertisements. A load runs from LoadNativeAd through a fresh SDK loader to HandleLoaded or
 * HandleFailed. A failure can leave a flag that Update turns into a delayed retry, and an offline
 * attempt leaves another that Update acts on once the connection is back. GetNativeAdData takes
 * the ready ad, the UI registers its objects with it, and a later load may then replace it.
 * Consent values go into a request as they stand when it is made.
 */
#include "toolkit/ads/native/native_ad_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "sdk/mobile_ads/mobile_ads.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"
#include "toolkit/common/kobu_common.h"

namespace KobuToolKit {
namespace {

constexpr std::string_view kAdmobSource = "Admob";

constexpr std::array<NativeAdComponentType, 7> kRegistrationOrder{
    NativeAdComponentType::Image,     NativeAdComponentType::Icon,
    NativeAdComponentType::AdChoices, NativeAdComponentType::HeadlineText,
    NativeAdComponentType::BodyText,  NativeAdComponentType::AdvertiserText,
    NativeAdComponentType::CTA,
};

// Runs once for each ad taken; GetNativeAdData keeps the result and hands it out again on later
// calls.
NativeAdData DataOf(const sdk::mobile_ads::NativeAd& ad) {
  NativeAdData data;
  data.IconTexture = ad.GetIconTexture();
  data.IconAdChoicesTexture = ad.GetAdChoicesLogoTexture();
  data.HeadlineText = ad.GetHeadlineText();
  data.BodyText = ad.GetBodyText();
  data.AdvertiserText = ad.GetAdvertiserText();
  data.CallToActionText = ad.GetCallToActionText();
  for (const sdk::mobile_ads::NativeAdImage& image : ad.GetImageTextures()) {
    data.ImageTextures.push_back({image.texture, image.width, image.height});
  }
  data.Store = ad.GetStore();
  data.StarRating = ad.GetStarRating();
  return data;
}

}  // namespace

template <class Derived>
std::string NativeAdController<Derived>::LogText(std::string_view pattern) const {
  // The pattern is known only at run time, so fmt checks it here and throws on a malformed one.
  // Variable text such as an SDK error message is therefore logged as a separate argument and
  // never put into the pattern, where its braces would be parsed.
  return fmt::format(fmt::runtime(pattern), KindName());
}

template <class Derived>
void NativeAdController<Derived>::Awake() {
  PersistentLazySingleton<Derived>::Awake();
  if (!this->IsSingletonInstance()) return;  // a duplicate, on its way out
  Advertisements* ads = Advertisements::Instance();
  if (!ads) return;
  // Passing `this` as the owner is what lets OnDestroy remove the connection with DisconnectOwner.
  ads->OnNativeConsent.Connect(
      [ref = engine::Ref<Derived>(static_cast<Derived*>(this))](const NativeConsent& values) {
        if (Derived* self = ref.get()) self->TakeConsent(values);
      },
      this);
  // The AdMob SDK may have been ready before this controller was made.
  if (ads->nativeConsent) TakeConsent(*ads->nativeConsent);
}

template <class Derived>
void NativeAdController<Derived>::OnDestroy() {
  if (Advertisements* ads = Advertisements::Live()) ads->OnNativeConsent.DisconnectOwner(this);
  // The loader is disconnected before the ad is destroyed, so no late answer can store a new ad in
  // a controller that is being taken apart.
  DropLoader();
  if (nativeAd) nativeAd->Destroy();
  nativeAd.reset();
  PersistentLazySingleton<Derived>::OnDestroy();
}

template <class Derived>
void NativeAdController<Derived>::TakeConsent(const NativeConsent& values) {
  SetConsent(values.npa, values.rdp, values.designedForFamilies);
  // Read before the flag is set, so OnConsentArrived gets true for the first values and false for
  // later updates.
  const bool first = !consentArrived_;
  consentArrived_ = true;
  OnConsentArrived(first);
}

template <class Derived>
void NativeAdController<Derived>::SetConsent(std::string consentValue, std::string ccpaValue,
                                             std::string familiesValue) {
  consent = std::move(consentValue);
  ccpaConsent = std::move(ccpaValue);
  designedForFamilies = std::move(familiesValue);
}

template <class Derived>
void NativeAdController<Derived>::DropLoader() {
  // Disconnecting comes before the release because another pointer may keep the loader alive, and
  // a late answer from it must not change the state of a newer load.
  if (!loader_) return;
  loader_->onNativeAdLoaded.DisconnectOwner(this);
  loader_->onAdFailedToLoad.DisconnectOwner(this);
  loader_->onNativeAdOpening.DisconnectOwner(this);
  loader_->onNativeAdClosed.DisconnectOwner(this);
  loader_.reset();
}

template <class Derived>
void NativeAdController<Derived>::LoadNativeAd() {
  if (!SwitchOn()) return;
  // The ad unit is looked up once and then kept; while the settings give an empty one, each call
  // looks again and stops here.
  if (nativeId.empty()) {
    nativeId = SettingsAdUnit();
    if (nativeId.empty()) return;
  }
  // No request is made offline. The flag tells Update to try again when the connection returns.
  if (!KobuCommon::IsInternetAvailability()) {
    isLockReloadNatve = true;
    return;
  }
  Advertisements* ads = Advertisements::Instance();
  if (!ads) return;
  // Reported even when the check below ends the call, so "call_load" counts attempts while
  // "request" counts the loads really started.
  ads->HandleNativeCallLoad(
      MakeEvent(SupportedAdvertisers::Admob, "call_load", nativeId, std::string(kAdmobSource)));
  // A ready ad that has not been taken is not replaced. GetNativeAdData clears nativeAdReady when
  // it takes one, which opens the way for the next load, and that load destroys the taken ad. A
  // page should therefore be off the screen before this is called again.
  if (isNativeAdLoading || nativeAdReady) return;

  // The kept copy goes together with its ad; otherwise GetNativeAdData would go on handing out the
  // contents of a destroyed ad while the new one loads.
  currentNativeAd.reset();
  if (nativeAd) nativeAd->Destroy();
  nativeAd.reset();
  nativeAdReady = false;
  // Set before LoadAd because the answer may come synchronously and clear it; set afterwards, it
  // would stay true and block later loads.
  isNativeAdLoading = true;
  engine::Log::Info("{}", LogText("==> Native {} Ad Request"));
  ads->HandleNativeRequest(
      MakeEvent(SupportedAdvertisers::Admob, "request", nativeId, std::string(kAdmobSource)));

  DropLoader();
  loader_ = sdk::mobile_ads::MobileAds::Current().CreateNativeAdLoader(nativeId);
  const engine::Ref<Derived> ref(static_cast<Derived*>(this));
  loader_->onNativeAdLoaded.Connect(
      [ref](const sdk::mobile_ads::NativeAdPtr& ad) {
        if (Derived* self = ref.get()) self->HandleLoaded(ad);
      },
      this);
  loader_->onAdFailedToLoad.Connect(
      [ref](const sdk::mobile_ads::AdError& error) {
        if (Derived* self = ref.get()) self->HandleFailed(error);
      },
      this);
  loader_->onNativeAdOpening.Connect(
      [ref] {
        if (Derived* self = ref.get()) self->HandleOpening();
      },
      this);
  loader_->onNativeAdClosed.Connect(
      [ref] {
        if (Derived* self = ref.get()) self->HandleClosed();
      },
      this);
  // The loader's own click event does nothing: the opening reports the click.
  sdk::mobile_ads::AdRequest request;
  request.AddExtra("npa", consent);
  request.AddExtra("is_designed_for_families", designedForFamilies);
  request.AddExtra("rdp", ccpaConsent);
  // Keep the loader alive across the call: a synchronous answer must find it.
  const sdk::mobile_ads::AdLoaderPtr loader = loader_;
  loader->LoadAd(request);
}

template <class Derived>
void NativeAdController<Derived>::HandleLoaded(const sdk::mobile_ads::NativeAdPtr& ad) {
  // The comparison matters if the SDK delivers the ad already held: destroying it here would leave
  // the controller keeping a dead ad.
  if (nativeAd && nativeAd != ad) nativeAd->Destroy();
  nativeAd = ad;
  nativeAdReady = ad != nullptr;
  isNativeAdLoading = false;
  // Objects were registered with the previous ad, so registration starts over from the first
  // component type.
  ListNativeAdComponentTypes.clear();
  // Both controllers start counting retries anew after a fill.
  currentRetryNativeAd = 0;
  if (Advertisements* ads = Advertisements::Instance()) {
    ads->HandleNativeLoaded(MakeEvent(SupportedAdvertisers::Admob, "loaded", nativeId));
  }
  engine::Log::Info("{}", LogText("==> Native {} Ad Loaded"));
}

template <class Derived>
void NativeAdController<Derived>::HandleFailed(const sdk::mobile_ads::AdError& error) {
  // An exception while logging or reporting must not skip the lines after the catch, since
  // isNativeAdLoading would stay true and no further load could start.
  try {
    engine::Log::Info("{}{}", LogText("==>  Handle On Native {} Ads Load Failed "), error.message);
    if (Advertisements* ads = Advertisements::Instance()) {
      AdEventData data = MakeEvent(SupportedAdvertisers::Admob, "load_failed", nativeId);
      data.AdErrorMessage = Advertisements::ConvertErrorMessage(error.message);
      ads->HandleNativeAdLoadFailed(std::move(data));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("{}", e.what());
  }
  isNativeAdLoading = false;
  // The wait doubles with each failure in a row and stops growing at the sixth: the first adds 2 s
  // to waitAdditionRetryLoadAd, the third 8 s, and the sixth and later ones 64 s. Once
  // maxRetryCount is reached no retry is scheduled, until a fill or an offline spell resets the
  // count.
  if (currentRetryNativeAd < maxRetryCount) {
    ++currentRetryNativeAd;
    engine::Log::Info("{}{}", LogText("===> Admob RETRY Native {} Ad "), currentRetryNativeAd);
    reloadTimeOfNativeAd =
        waitAdditionRetryLoadAd +
        static_cast<float>(std::pow(2.0, std::min<std::int32_t>(6, currentRetryNativeAd)));
    nativeAdFailedToLoad = true;
  }
}

template <class Derived>
void NativeAdController<Derived>::HandleOpening() {
  engine::Log::Info("{}", LogText("==> Native {} Ad Opening"));
  engine::Log::Info("{}", LogText("==> Native {} Ad Click"));
  Advertisements* ads = Advertisements::Instance();
  if (!ads) return;
  ads->HandleNativeClicked(MakeEvent(SupportedAdvertisers::Admob, "clicked", nativeId));
  ads->HandleNativeOpen(MakeEvent(SupportedAdvertisers::Admob, "open", nativeId));
}

template <class Derived>
void NativeAdController<Derived>::HandleClosed() {
  engine::Log::Info("{}", LogText("==> Native {} Ad Closed"));
}

template <class Derived>
void NativeAdController<Derived>::Update() {
  if (nativeAdFailedToLoad) {
    // Cleared before scheduling, so one failure leads to one delayed call. LoadNativeAd repeats
    // its checks when the delay ends, so a load started in the meantime makes the retry stop
    // early.
    nativeAdFailedToLoad = false;
    this->Invoke(&NativeAdController::LoadNativeAd, reloadTimeOfNativeAd);
  }
  if (!KobuCommon::IsInternetAvailability()) {
    // Being offline renews the retry allowance: the next failure after reconnecting counts as the
    // first again.
    currentRetryNativeAd = 0;
  } else if (isLockReloadNatve) {
    // Cleared before the load, because LoadNativeAd sets it again if it finds the connection gone.
    isLockReloadNatve = false;
    if (!IsNativeAdAvailable()) LoadNativeAd();
  }
}

template <class Derived>
std::optional<NativeAdData> NativeAdController<Derived>::GetNativeAdData() {
  Advertisements* ads = Advertisements::Instance();
  if (ads) {
    AdEventData data =
        MakeEvent(SupportedAdvertisers::Admob, "call_show", nativeId, std::string(kAdmobSource));
    // Availability is read before the code below marks the ad as taken, so the report shows the
    // state at the moment of the call.
    data.AdShowResult = ads->AdConditionShowReult(SupportedAdTypes::Native, IsNativeAdAvailable());
    ads->HandleNativeAdCallShow(std::move(data));
  }
  // Once this many types are registered, even the kept copy is withheld until HandleLoaded clears
  // the list for a new ad.
  if (ListNativeAdComponentTypes.size() >= kMaxComponentTypes) return std::nullopt;
  if (ads) ads->HandNativeShowing();
  // With no fresh ad to take, the caller gets the copy made when the present ad was first taken,
  // or nothing if there is none.
  if (!nativeAd || !nativeAdReady) return currentNativeAd;
  nativeAdReady = false;
  currentNativeAd = DataOf(*nativeAd);
  return currentNativeAd;
}

template <class Derived>
void NativeAdController<Derived>::NativeAdRegisterGameObject(NativeAdComponentType type,
                                                             engine::GameObject& uiObject) {
  // This overload does not add the type to ListNativeAdComponentTypes, so the automatic choice in
  // the other overload takes no account of it.
  if (!nativeAd) return;
  sdk::mobile_ads::NativeAd& ad = *nativeAd;
  switch (type) {
    case NativeAdComponentType::Image:
      ad.RegisterImageGameObjects({&uiObject});
      break;
    case NativeAdComponentType::Icon:
      ad.RegisterIconImageGameObject(uiObject);
      break;
    case NativeAdComponentType::AdChoices:
      ad.RegisterAdChoicesLogoGameObject(uiObject);
      break;
    case NativeAdComponentType::HeadlineText:
      ad.RegisterHeadlineTextGameObject(uiObject);
      break;
    case NativeAdComponentType::BodyText:
      ad.RegisterBodyTextGameObject(uiObject);
      break;
    case NativeAdComponentType::AdvertiserText:
      ad.RegisterAdvertiserTextGameObject(uiObject);
      break;
    case NativeAdComponentType::CTA:
      ad.RegisterCallToActionGameObject(uiObject);
      break;
    case NativeAdComponentType::Store:
      ad.RegisterStoreGameObject(uiObject);
      break;
    case NativeAdComponentType::Price:
      ad.RegisterPriceGameObject(uiObject);
      break;
  }
}

template <class Derived>
void NativeAdController<Derived>::NativeAdRegisterGameObject(engine::GameObject& uiObject) {
  // Gives the object the first type not yet on the list: after a new fill the first call registers
  // an Image, the second an Icon, the seventh the CTA, and an eighth does nothing. Store and Price
  // are not in the order, so they need the overload that names the type.
  for (NativeAdComponentType type : kRegistrationOrder) {
    if (std::find(ListNativeAdComponentTypes.begin(), ListNativeAdComponentTypes.end(), type) !=
        ListNativeAdComponentTypes.end()) {
      continue;
    }
    // Call this while an ad is held, since the type goes on the list whether or not there was an
    // ad to register with.
    NativeAdRegisterGameObject(type, uiObject);
    ListNativeAdComponentTypes.push_back(type);
    return;
  }
}

// The template's member bodies are in this source file, so each controller built on it needs an
// instantiation here; without one, its uses elsewhere would fail to link.
template class NativeAdController<NativeCollapAdController>;
template class NativeAdController<NativeInterAdController>;

}  // namespace KobuToolKit
