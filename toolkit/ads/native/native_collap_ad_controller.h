// NativeCollapAdController: loads the collapsible native ad (the ad unit nativeCollapID of
// NativeAdSettings, while enable_native_collap is on) for NativeCollapPanel. Its ad is
// available until it is first handed out; the next load starts when the panel collapses.
// The boot starts the first load when the game scene becomes active. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/ads/native/native_ad_controller.h"

namespace KobuToolKit {

class NativeCollapAdController : public NativeAdController<NativeCollapAdController> {
 public:
  static constexpr const char* kObjectName = "NativeCollapAdController";

  // At most six component types registered, an ad held, not yet handed out.
  bool IsNativeAdAvailable() override;

 protected:
  bool SwitchOn() const override;
  std::string SettingsAdUnit() const override;
  std::string_view KindName() const override { return "Collap"; }
};

}  // namespace KobuToolKit
