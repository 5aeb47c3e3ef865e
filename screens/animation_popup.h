// AnimationPopup: the base of every game screen — a UI object with a content panel that
// scales or slides in when the object is switched on and out on OnHide (which then switches
// the object off), and an optional dimming background whose alpha fades along.
//
// Every animation lasts kAnimationDuration seconds of unscaled time and every wait
// (showDelay, showDuration, DelayFunction) counts real seconds, so screens work while the
// game's time scale is 0. Screens override Awake / OnEnable / OnDisable and call the base
// first. Authored fields: "background", "content", "animationType", "backgroundEndAlpha",
// "showDuration", "showDelay", "delayInitOnly". Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/popup_animation_type.h"

namespace game {

class AnimationPopup : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AnimationPopup";
  std::string_view TypeName() const override { return kTypeName; }

  // Seconds (unscaled) of every entrance, exit and background fade.
  static constexpr float kAnimationDuration = 0.3f;
  // Seconds after an entrance ends before onAnimationCompleted(true).
  static constexpr float kAnimationCompletedDelay = 0.5f;

  engine::Ref<engine::ui::Image> background;       // optional
  engine::Ref<engine::ui::RectTransform> content;  // the panel that moves or scales
  PopupAnimationType animationType = PopupAnimationType::moveLeft;
  float backgroundEndAlpha = 0.9f;
  // > 0: the screen hides itself this many real seconds after being switched on.
  float showDuration = 0;
  // > 0: the entrance starts this many real seconds after being switched on.
  float showDelay = 0;
  // Only the first showing waits showDelay.
  bool delayInitOnly = false;

  // False while an entrance or exit runs; OnHide is ignored then.
  bool isAnimationCompleted = true;
  // When an entrance (true) or exit (false) finishes.
  std::function<void(bool isShow)> onCompleted;
  // kAnimationCompletedDelay after an entrance finishes, at once after an exit.
  std::function<void(bool isShow)> onAnimationCompleted;
  // When an entrance (true) or exit (false) begins.
  std::function<void(bool isShow)> onAnimationStart;

  template <class S>
  static void Fields(S& f) {
    f("background", &AnimationPopup::background)("content", &AnimationPopup::content)(
        "animationType", &AnimationPopup::animationType)("backgroundEndAlpha",
                                                         &AnimationPopup::backgroundEndAlpha)(
        "showDuration", &AnimationPopup::showDuration)("showDelay", &AnimationPopup::showDelay)(
        "delayInitOnly", &AnimationPopup::delayInitOnly);
  }

  // The entrance (switching the object on calls it, after showDelay).
  void OnShow();
  // The exit, then the object switched off; ignored while an animation runs.
  void OnHide();
  // Puts the content where the entrance starts (before a delayed entrance).
  void HideContent();
  void ExecuteHidePopup();
  void FadeBackground(bool isShow);
  void ContentScaleAnimation(bool isShow);
  void ContentScaleAnimationX(bool isShow);
  void ContentMoveAnimation(bool isShow);
  void ContentMoveDownAnimation(bool isShow);
  void ContentMoveUpAnimation(bool isShow);
  void ContentAnimationCompletion(bool isShow);
  // Runs `callback` after `seconds` real seconds, unless the screen is switched off first.
  void DelayFunction(float seconds, std::function<void()> callback);

  // Where the content rests and where it hides (canvas units), worked out in Awake.
  float initialPositionX() const { return initialPositionX_; }
  float initialPositionY() const { return initialPositionY_; }
  float hidePositionX() const { return hidePositionX_; }
  float hidePositionY() const { return hidePositionY_; }
  float hideUpPositionY() const { return hideUpPositionY_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AnimationCompletedShow();
  // Ends this screen's own tweens where they are, so a stale exit cannot switch off a
  // screen that was shown again.
  void KillTweens();
  void SignHidePositionX();
  void SetContentLocalX(float x);
  void SetContentLocalY(float y);

  float initialPositionX_ = 0;
  float initialPositionY_ = 0;
  float hidePositionX_ = 0;
  float hidePositionY_ = 0;
  float hideUpPositionY_ = 0;
};

}  // namespace game
