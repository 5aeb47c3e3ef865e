// NativeAdPanel: draws the native ad that the mediation manager's native advertiser hands
// out (Advertisements::GetNativeData): picture, icon, AdChoices logo, headline, body,
// advertiser, star rating row and call to action, registers its container with the network
// so taps count as clicks, and hides while a full-screen ad is on screen. The network
// adapters of this game serve no native ads, so through this path it stays hidden; the
// game's visible native ads are NativeCollapPanel and the native interstitial.
// Every reference is optional. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/adapters/ad_records.h"

namespace KobuToolKit {

class NativeAdPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NativeAdPanel";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::GameObject> ContainerObj;  // shown, hidden and registered
  engine::Ref<engine::ui::RawImage> ContentImage;
  engine::Ref<engine::ui::RawImage> IconLogoImage;
  engine::Ref<engine::ui::RawImage> IconAdChoicesImage;
  engine::Ref<engine::ui::Text> HeadLineText;
  engine::Ref<engine::ui::Text> BodyText;
  engine::Ref<engine::ui::Text> CallToActionText;
  engine::Ref<engine::ui::Text> AdvertiserText;
  // Its parent object is the rating's row, hidden below a rating of 1.0.
  engine::Ref<engine::ui::Text> RatingText;

  // Held across disabling; drawn again when enabling brings no new data.
  std::optional<NativeAdData> currentData;
  // The position name handed to the manager (nothing sets it).
  std::string AdsPosition;

  // Fills the panel from currentData and shows it; nothing without data. A failure while
  // filling keeps what was filled.
  void Init();
  // The container on when it is set and data is held.
  void OnShow();
  void Hide();
  void OnHide() { Hide(); }
  // The manager's OnNativeLoaded: takes data when none is held, then Init.
  void HandleNativeAdLoaded(const AdEventData& data);

  static void Fields(engine::FieldSet<NativeAdPanel>& f);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fill(const NativeAdData& data);
  // The owner key of the OnNativeLoaded subscription (the show / hide ones use `this`).
  char loadedOwner_ = 0;
};

}  // namespace KobuToolKit
