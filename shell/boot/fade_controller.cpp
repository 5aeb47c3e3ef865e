/*
 * Runs the loading fade as a chain of two tweens: the panel's alpha rises, its completion starts
 * the white flash, and the flash's completion hides the panel. With the default fields that takes
 * 1 + 0.5 = 1.5 seconds. HideFadeLoading can also be called from outside to end the panel's fade
 * early.
 */
#include "shell/boot/fade_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "shell/boot/main_controller.h"

namespace game {

FadeController* FadeController::instance() {
  return instance_.get();
}

void FadeController::Awake() {
  FadeController* existing = instance();
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void FadeController::OnDestroy() {
  // A duplicate destroyed by Awake gets here too; the id check keeps it from clearing the
  // surviving instance.
  if (instance_.id() == id()) instance_.Reset();
}

void FadeController::ShowFadeLoading() {
  // The MREC would sit on top of the fade and the ad; the game's wish to show it stays, so
  // it can come back afterwards.
  if (MainController* main = MainController::Instance()) {
    if (NoluMobileAdImplement* facade = main->adsController()) facade->HideMrecAdsWhenFading();
  }
  engine::ui::CanvasGroup* panel = fadePanel.get();
  if (!panel) return;
  // A fade still running from an earlier call would go on writing alpha against the new one.
  engine::Tweens::Kill(panel->gameObject());
  panel->SetAlpha(0);
  panel->gameObject().SetActive(true);
  // The tween holds a Ref, so a panel destroyed midway turns its reads and writes into no-ops.
  engine::Ref<engine::ui::CanvasGroup> ref = panel;
  engine::Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                     [ref](float a) {
                       if (ref) ref->SetAlpha(a);
                     },
                     fadeOutAmount, _timeFading)
      .SetTarget(panel->gameObject())
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([this] { OnFadeOut([this] { HideFadeLoading(); }); });
}

void FadeController::HideFadeLoading() {
  engine::ui::CanvasGroup* panel = fadePanel.get();
  if (!panel) return;
  panel->SetAlpha(0);
  engine::Tweens::Kill(panel->gameObject());
  panel->gameObject().SetActive(false);
}

void FadeController::OnFadeOut(std::function<void()> callback) {
  engine::ui::Image* image = fadingImage.get();
  if (!image) {
    // With no image there is no tween to complete, so the callback runs here; otherwise
    // ShowFadeLoading's panel would stay up.
    if (callback) callback();
    return;
  }
  image->SetColor(engine::Color::White());
  engine::Ref<engine::ui::Image> ref = image;
  engine::Tweens::Fade([ref] { return ref ? ref->color() : engine::Color{}; },
                       [ref](engine::Color c) {
                         if (ref) ref->SetColor(c);
                       },
                       0, duration)
      .SetTarget(image->gameObject())
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

// The flag has no effect, and the callback runs before this returns.
void FadeController::ShowFadingNativeInter(std::function<void()> callback, bool) {
  if (callback) callback();
}

}  // namespace game
