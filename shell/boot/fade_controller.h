// FadeController: the full-screen fade the game puts up while a full-screen ad loads (the
// toolkit's ad-loading overlay hooks lead here once the facade exists), and the white flash
// the native interstitial opens with. One per run: the first made is the instance and
// persists; a later one destroys its own object.
//
// Authored fields: "fadingImage" (full-screen image), "fadePanel" (the group whose alpha is
// animated), "fadeOutAmount" (the panel's target alpha), "_timeFading" (seconds of the panel's
// fade). Every fade runs on unscaled time, so it goes on while the game is paused under an
// ad. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

class FadeController : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FadeController";
  std::string_view TypeName() const override { return kTypeName; }
  // Seconds of the white flash of OnFadeOut.
  static constexpr float duration = 0.5f;

  static FadeController* instance();

  engine::Ref<engine::ui::Image> fadingImage;
  engine::Ref<engine::ui::CanvasGroup> fadePanel;
  float fadeOutAmount = 1;
  float _timeFading = 1;

  template <class S>
  static void Fields(S& f) {
    f("fadingImage", &FadeController::fadingImage)("fadePanel", &FadeController::fadePanel)(
        "fadeOutAmount", &FadeController::fadeOutAmount)("_timeFading",
                                                         &FadeController::_timeFading);
  }

  // Hides a medium-rectangle ad, then fades the panel in to fadeOutAmount over _timeFading;
  // once there, the white flash (OnFadeOut) and the panel goes (HideFadeLoading).
  void ShowFadeLoading();
  // The panel off at alpha 0, its fades stopped.
  void HideFadeLoading();
  // The full-screen image turns white and fades to transparent over `duration`, linear;
  // then `callback`.
  void OnFadeOut(std::function<void()> callback);
  // The native interstitial's opening: `callback` at once.
  void ShowFadingNativeInter(std::function<void()> callback, bool showLoading);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<FadeController> instance_;
};

}  // namespace game
