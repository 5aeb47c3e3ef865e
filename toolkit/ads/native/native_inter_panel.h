// NativeInterPanel: draws the native interstitial's ad full screen and pauses the game while
// it is up. Enabled, it takes the data NativeInterAdController hands out, sets the time
// scale to 0 (remembering a game that was paused already) and keeps app-open ads from
// showing on return to the app; its picture is laid out 1440 units wide on tablets, else
// 1080. A full-screen ad hides its container until the ad ends. Disabled, it resumes the
// game. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/adapters/ad_records.h"

namespace KobuToolKit {

class NativeInterPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NativeInterPanel";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr float kPhoneWidth = 1080;   // canvas units
  static constexpr float kTabletWidth = 1440;  // canvas units

  std::string AdsPosition;  // not used
  engine::Ref<engine::GameObject> ContainerObj;
  engine::Ref<engine::ui::RawImage> ContentImage;
  engine::Ref<engine::ui::RawImage> IconLogoImage;
  engine::Ref<engine::ui::RawImage> IconAdChoicesImage;
  engine::Ref<engine::ui::Text> HeadLineText;
  engine::Ref<engine::ui::Text> BodyText;
  engine::Ref<engine::ui::Text> CallToActionText;
  engine::Ref<engine::ui::Text> AdvertiserText;
  engine::Ref<engine::ui::Button> buttonClose;  // not used: NativeInterClose has the button

  std::optional<NativeAdData> currentData;
  // The time scale was already 0 when the page paused the game.
  bool isPausing = false;
  engine::Vector2 originSize{0, 0};

  void Init();
  void OnShow();
  void OnHide() { Hide(); }
  void Hide();
  void PauseGame();
  // Back to the time scale before the page (0 or 1); nothing when the page did not pause.
  void ResumeGame();

  static void Fields(engine::FieldSet<NativeInterPanel>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fill(const NativeAdData& data);
  bool paused_ = false;
};

}  // namespace KobuToolKit
