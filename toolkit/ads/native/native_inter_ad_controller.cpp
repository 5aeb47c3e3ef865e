#include "toolkit/ads/native/native_inter_ad_controller.h"

#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/common/kobu_common.h"

namespace KobuToolKit {

bool NativeInterAdController::IsNativeAdAvailable() {
  return NativeAdSettings::Current().enable_native_inter &&
         ListNativeAdComponentTypes.size() < kMaxComponentTypes &&
         KobuCommon::IsInternetAvailability() && nativeAd != nullptr;
}

bool NativeInterAdController::SwitchOn() const {
  return NativeAdSettings::Current().enable_native_inter;
}

std::string NativeInterAdController::SettingsAdUnit() const {
  return NativeAdSettings::Current().nativeInterID;
}

void NativeInterAdController::OnConsentArrived(bool first) {
  // The extras come first when the AdMob SDK is ready: the page's first ad is loaded then.
  if (first) LoadNativeAd();
}

}  // namespace KobuToolKit
