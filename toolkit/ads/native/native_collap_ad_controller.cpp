/*
 * Gates the collapsible ad on live settings: the switch and the ad unit are read from the current
 * world's record at each call, so changed values apply without remaking the controller.
 */
#include "toolkit/ads/native/native_collap_ad_controller.h"

#include "toolkit/ads/native/native_ad_settings.h"

namespace KobuToolKit {

bool NativeCollapAdController::IsNativeAdAvailable() {
  return ListNativeAdComponentTypes.size() < kMaxComponentTypes && nativeAd && nativeAdReady;
}

bool NativeCollapAdController::SwitchOn() const {
  return NativeAdSettings::Current().enable_native_collap;
}

std::string NativeCollapAdController::SettingsAdUnit() const {
  return NativeAdSettings::Current().nativeCollapID;
}

}  // namespace KobuToolKit
