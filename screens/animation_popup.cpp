/*
 * Drives a screen's entrance and exit as a chain of callbacks. OnEnable leads to OnShow, at once
 * or after a wait; OnShow picks one content animation by type, and that tween's end calls
 * ContentAnimationCompletion, which notifies the listeners. OnHide starts the matching exit, which
 * finishes by switching the object off. The content's tween decides when an animation is over,
 * while the background fade just runs beside it. The content animations lower
 * isAnimationCompleted, completion or OnDisable raises it, and OnHide refuses to start while it is
 * down.
 */
#include "screens/animation_popup.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference to the caller's temporary would dangle by the time it is called.
engine::Routine WaitThen(float seconds, std::function<void()> callback) {
  co_await engine::Wait::RealSeconds(seconds);
  if (callback) callback();
}

void Call(const std::function<void(bool)>& callback, bool isShow) {
  if (callback) callback(isShow);
}

}  // namespace

void AnimationPopup::Awake() {
  // The hiding places are derived once, from the screen size at creation. With a rest position of
  // 0, 0 on a 1080 by 1920 screen, hidePositionX_ is -2160, hidePositionY_ is -1920 and
  // hideUpPositionY_ is 1920.
  initialPositionX_ = transform().localPosition().x;
  initialPositionY_ = content ? content->localPosition().y : 0.f;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  hidePositionX_ = initialPositionX_ - 2 * width;
  hidePositionY_ = initialPositionY_ - height;
  hideUpPositionY_ = initialPositionY_ + height;
}

void AnimationPopup::OnEnable() {
  // Waits and tweens left from an earlier showing are dropped first, or an old delayed OnHide
  // could close the new one.
  StopAllRoutines();
  KillTweens();
  // Counted from switch-on, not from the entrance: with showDelay 1 and showDuration 3 the
  // entrance starts at 1 s and the exit at 3 s. A showDuration that ends mid-entrance has no
  // effect, as OnHide ignores the call and nothing repeats it.
  if (showDuration > 0) DelayFunction(showDuration, [this] { OnHide(); });
  if (showDelay <= 0) {
    OnShow();
    return;
  }
  HideContent();
  DelayFunction(showDelay, [this] { OnShow(); });
  // The wait above already has its own copy of the value, so zeroing it affects later showings,
  // which go straight to OnShow.
  if (delayInitOnly) showDelay = 0;
}

void AnimationPopup::OnDisable() {
  // A screen switched off mid-animation has nothing running any more; left false, its
  // next OnHide would be ignored for good.
  KillTweens();
  isAnimationCompleted = true;
}

void AnimationPopup::OnShow() {
  Call(onAnimationStart, true);
  switch (animationType) {
    case PopupAnimationType::scale:
      ContentScaleAnimation(true);
      break;
    case PopupAnimationType::scaleX:
      ContentScaleAnimationX(true);
      break;
    case PopupAnimationType::moveDown:
      ContentMoveDownAnimation(true);
      break;
    case PopupAnimationType::moveUp:
      ContentMoveUpAnimation(true);
      break;
    // No tween runs for this type: both completion callbacks follow at once, without
    // kAnimationCompletedDelay, and the background is not faded.
    case PopupAnimationType::none:
      if (content) content->gameObject().SetActive(true);
      Call(onCompleted, true);
      Call(onAnimationCompleted, true);
      return;
    case PopupAnimationType::moveLeft:
    case PopupAnimationType::moveRight:
      ContentMoveAnimation(true);
      break;
  }
  FadeBackground(true);
}

void AnimationPopup::OnHide() {
  if (!isAnimationCompleted) return;
  Call(onAnimationStart, false);
  // Drops an onAnimationCompleted(true) still pending from the entrance, so a screen closed within
  // that half second does not report it during the exit.
  CancelInvoke();
  ExecuteHidePopup();
}

// Called directly, this skips OnHide's guard, its start callback and its CancelInvoke.
void AnimationPopup::ExecuteHidePopup() {
  switch (animationType) {
    case PopupAnimationType::scale:
      ContentScaleAnimation(false);
      break;
    case PopupAnimationType::scaleX:
      ContentScaleAnimationX(false);
      break;
    case PopupAnimationType::moveDown:
      ContentMoveDownAnimation(false);
      break;
    case PopupAnimationType::moveUp:
      ContentMoveUpAnimation(false);
      break;
    case PopupAnimationType::none:
      // One completion: the callbacks run once per exit, as for every other type.
      ContentAnimationCompletion(false);
      return;
    case PopupAnimationType::moveLeft:
    case PopupAnimationType::moveRight:
      ContentMoveAnimation(false);
      break;
  }
  FadeBackground(false);
}

void AnimationPopup::FadeBackground(bool isShow) {
  engine::ui::Image* image = background.get();
  if (!image) return;
  image->SetAlpha(isShow ? 0.f : backgroundEndAlpha);
  engine::Ref<engine::ui::Image> ref(image);
  // Both closures hold a Ref and test it at each step, because the image can go away while the
  // fade runs. The image is set as the tween's target so that KillTweens can find the fade.
  Tweens::Fade([ref] { return ref ? ref->color() : engine::Color::Clear(); },
               [ref](const engine::Color& c) {
                 if (ref) ref->SetColor(c);
               },
               isShow ? backgroundEndAlpha : 0.f, kAnimationDuration)
      .SetTarget(*image)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
}

void AnimationPopup::ContentScaleAnimation(bool isShow) {
  isAnimationCompleted = false;
  engine::ui::RectTransform* panel = content.get();
  // Without a panel the completion runs immediately; otherwise a hide would leave the object on
  // and isAnimationCompleted false. The other content animations do the same.
  if (!panel) {
    ContentAnimationCompletion(isShow);
    return;
  }
  panel->SetLocalScale(isShow ? Vector3(0, 0, 0) : Vector3(1, 1, 1));
  Tweens::Scale(*panel, isShow ? Vector3(1, 1, 1) : Vector3(0, 0, 0), kAnimationDuration)
      .SetEase(isShow ? Ease::OutBack : Ease::InBack)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([this, isShow] { ContentAnimationCompletion(isShow); });
}

void AnimationPopup::ContentScaleAnimationX(bool isShow) {
  isAnimationCompleted = false;
  engine::ui::RectTransform* panel = content.get();
  if (!panel) {
    ContentAnimationCompletion(isShow);
    return;
  }
  panel->SetLocalScale(isShow ? Vector3(0, 0, 0) : Vector3(0, 1, 1));
  Tweens::Scale(*panel, isShow ? Vector3(1, 1, 1) : Vector3(0, 0, 0), kAnimationDuration)
      .SetEase(isShow ? Ease::OutBack : Ease::InBack)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([this, isShow] { ContentAnimationCompletion(isShow); });
}

// Only the sign changes, so repeated calls agree: -2160 stays -2160 for moveLeft and becomes 2160
// for any other type.
void AnimationPopup::SignHidePositionX() {
  hidePositionX_ = animationType == PopupAnimationType::moveLeft ? -std::fabs(hidePositionX_)
                                                                 : std::fabs(hidePositionX_);
}

void AnimationPopup::SetContentLocalX(float x) {
  if (engine::ui::RectTransform* panel = content.get()) {
    Vector3 p = panel->localPosition();
    p.x = x;
    panel->SetLocalPosition(p);
  }
}

void AnimationPopup::SetContentLocalY(float y) {
  if (engine::ui::RectTransform* panel = content.get()) {
    Vector3 p = panel->localPosition();
    p.y = y;
    p.z = 0;
    panel->SetLocalPosition(p);
  }
}

void AnimationPopup::ContentMoveAnimation(bool isShow) {
  isAnimationCompleted = false;
  engine::ui::RectTransform* panel = content.get();
  if (!panel) {
    ContentAnimationCompletion(isShow);
    return;
  }
  // The side is settled on the entrance and kept, so the exit leaves towards the side the content
  // came from.
  if (isShow) SignHidePositionX();
  SetContentLocalX(isShow ? hidePositionX_ : initialPositionX_);
  engine::Ref<engine::ui::RectTransform> ref(panel);
  Tweens::To([ref] { return ref ? ref->anchoredPosition().x : 0.f; },
             [ref](float x) {
               if (!ref) return;
               engine::Vector2 p = ref->anchoredPosition();
               p.x = x;
               ref->SetAnchoredPosition(p);
             },
             isShow ? initialPositionX_ : hidePositionX_, kAnimationDuration)
      .SetTarget(*panel)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([this, isShow] { ContentAnimationCompletion(isShow); });
}

void AnimationPopup::ContentMoveDownAnimation(bool isShow) {
  isAnimationCompleted = false;
  engine::ui::RectTransform* panel = content.get();
  if (!panel) {
    ContentAnimationCompletion(isShow);
    return;
  }
  // The type names the side where the content hides: moveDown enters from one screen height below
  // its rest position, say from -1920 to 0, and leaves the same way.
  SetContentLocalY(isShow ? hidePositionY_ : initialPositionY_);
  Tweens::LocalMoveY(*panel, isShow ? initialPositionY_ : hidePositionY_, kAnimationDuration)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([this, isShow] { ContentAnimationCompletion(isShow); });
}

void AnimationPopup::ContentMoveUpAnimation(bool isShow) {
  isAnimationCompleted = false;
  engine::ui::RectTransform* panel = content.get();
  if (!panel) {
    ContentAnimationCompletion(isShow);
    return;
  }
  SetContentLocalY(isShow ? hideUpPositionY_ : initialPositionY_);
  Tweens::LocalMoveY(*panel, isShow ? initialPositionY_ : hideUpPositionY_, kAnimationDuration)
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([this, isShow] { ContentAnimationCompletion(isShow); });
}

void AnimationPopup::ContentAnimationCompletion(bool isShow) {
  // Switching off leads to OnDisable, which ends a fade still under way. Exit listeners are
  // therefore called with the object already off.
  if (!isShow) gameObject().SetActive(false);
  isAnimationCompleted = true;
  Call(onCompleted, isShow);
  if (isShow) {
    Invoke(&AnimationPopup::AnimationCompletedShow, kAnimationCompletedDelay);
  } else {
    Call(onAnimationCompleted, false);
  }
}

void AnimationPopup::AnimationCompletedShow() {
  Call(onAnimationCompleted, true);
}

void AnimationPopup::HideContent() {
  engine::ui::RectTransform* panel = content.get();
  if (panel) {
    switch (animationType) {
      case PopupAnimationType::scale:
      case PopupAnimationType::scaleX:
        panel->SetLocalScale(Vector3(0, 0, 0));
        break;
      case PopupAnimationType::moveDown:
        SetContentLocalY(hidePositionY_);
        break;
      case PopupAnimationType::moveUp:
        SetContentLocalY(hideUpPositionY_);
        break;
      default:
        SignHidePositionX();
        SetContentLocalX(hidePositionX_);
        break;
    }
  }
  // The dimming must not show during the wait; OnShow later fades it up from 0.
  if (engine::ui::Image* image = background.get()) image->SetAlpha(0);
}

void AnimationPopup::DelayFunction(float seconds, std::function<void()> callback) {
  StartRoutine(WaitThen(seconds, std::move(callback)));
}

void AnimationPopup::KillTweens() {
  // Killed without completing, so an interrupted animation reports neither onCompleted nor
  // onAnimationCompleted.
  if (content) Tweens::Kill(*content);
  // The fade may trail the content's tween by a step; it ends where it was going.
  if (background) Tweens::Kill(*background, true);
}

}  // namespace game
