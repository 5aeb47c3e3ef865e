// NativeInterAdController: loads the native interstitial's ad (the ad unit nativeInterID of
// NativeAdSettings, while enable_native_inter is on) for the page of CustomNativeInter. Its
// first load starts when the AdMob SDK is ready (when the request extras arrive); each close
// of the page starts the next. A handed-out ad stays available, online, until seven displays
// have used its component types. Make it (Instance()) before the ads start, so it hears the
// SDK become ready. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/ads/native/native_ad_controller.h"

namespace KobuToolKit {

class NativeInterAdController : public NativeAdController<NativeInterAdController> {
 public:
  static constexpr const char* kObjectName = "NativeInterAdController";

  // The switch on, at most six component types registered, the device online and an ad
  // held (handed out or not).
  bool IsNativeAdAvailable() override;

 protected:
  bool SwitchOn() const override;
  std::string SettingsAdUnit() const override;
  std::string_view KindName() const override { return "Inter"; }
  void OnConsentArrived(bool first) override;
};

}  // namespace KobuToolKit
