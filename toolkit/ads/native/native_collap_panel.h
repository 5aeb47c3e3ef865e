// NativeCollapPanel: the collapsible native ad at the bottom of a screen, in place of the
// banner. Enabled, it takes the data NativeCollapAdController hands out, slides to its place
// (0.3 s of real time), holds the banner back, hides the MREC and shows its close button
// after 1.5 s of real time. A tap on close collapses it: the banner is allowed again, the
// next native ad is requested, the panel slides 1000 units down (0.2 s) and its container
// goes, and the MREC is asked for (unless popupCheck is up). A full-screen ad hides the
// container until it ends (a collapsed panel stays down). Disabled, it forgets its data and
// the collapse, and a slide still running is dropped with its end. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/ads/adapters/ad_records.h"

namespace KobuToolKit {

class NativeCollapPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NativeCollapPanel";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr float kCloseButtonDelay = 1.5f;  // seconds of real time
  static constexpr float kSlideInSeconds = 0.3f;    // real time
  static constexpr float kSlideOutSeconds = 0.2f;   // real time
  static constexpr float kSlideOutDistance = 1000;  // canvas units

  engine::Ref<engine::GameObject> ContainerObj;
  engine::Ref<engine::ui::RawImage> ContentImage;
  engine::Ref<engine::ui::RawImage> IconLogoImage;
  engine::Ref<engine::ui::RawImage> IconAdChoicesImage;
  engine::Ref<engine::ui::Text> HeadLineText;
  engine::Ref<engine::ui::Text> BodyText;
  engine::Ref<engine::ui::Text> CallToActionText;
  engine::Ref<engine::ui::Text> AdvertiserText;
  engine::Ref<engine::ui::Button> btnClose;
  // While this object is active in the scene, hiding the panel does not ask for the MREC.
  engine::Ref<engine::GameObject> popupCheck;
  // The panel holds the banner back while it is up.
  bool allowControllBanner = true;
  // Collapsing asks the game for its MREC.
  bool showMrecAdmobOnHide = true;

  std::optional<NativeAdData> currentData;
  bool isCollap = false;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Vector3 originPos{0, 0, 0};
  engine::Vector2 native_size_image{0, 0};

  void Init();
  // Slides in and shows the container; nothing without data or once collapsed.
  void OnShow();
  void Hide();
  void OnCloseTapped();
  // After a full-screen ad: the container back when data is held and not collapsed.
  void AdHide();
  void AdShow();
  // Hides the close button and shows it again after 1.5 s of real time.
  void ShowButtonClose();

  static void Fields(engine::FieldSet<NativeCollapPanel>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Fill(const NativeAdData& data);
  void SlideTo(engine::Vector2 position, float seconds, std::function<void()> done);
  void MrecStep();
  engine::Routine CloseButtonRoutine();

  engine::RoutineId closeButtonRoutine_;
};

}  // namespace KobuToolKit
