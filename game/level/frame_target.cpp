/*
 * Switches the parts of a target frame and animates its refusal shake. Shake stores the resting
 * position and card colour and starts a countdown, Update derives each frame's offset and tint
 * from those stored values, and Settle restores them when time runs out or the frame is disabled.
 * References that are not set are skipped.
 */
#include "game/level/frame_target.h"

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

void FrameTarget::SetCompleted() {
  Show(objCompleted, true);
  Show(objLock, false);
}

void FrameTarget::RefreshView() {
  Show(objCompleted, false);
}

void FrameTarget::SetLock() {
  Show(objLock, true);
}

void FrameTarget::SetUnLock() {
  Show(objLock, false);
}

// Slot i belongs to types[i]. An empty list hides every slot, and types beyond the last slot are
// not shown.
void FrameTarget::SetWho(const std::vector<CharacterType>& types) {
  for (std::size_t i = 0; i < imgWho.size(); ++i) {
    engine::ui::Image* who = imgWho[i].get();
    if (!who) continue;
    const bool used = i < types.size();
    who->gameObject().SetActive(used);
    if (used) who->SetSprite("portrait_" + std::string(ToString(types[i])));
  }
}

void FrameTarget::Shake() {
  engine::ui::Image* icon = imgTarget.get();
  if (!icon) return;
  // A hit during a shake only restarts the countdown. Storing the rest values again would capture
  // the displaced picture and the reddened card as the resting state.
  if (!shaking()) {
    rest_ = engine::ui::GetRectTransform(icon->gameObject())->anchoredPosition();
    if (auto* card = GetComponent<engine::ui::Image>()) tint_ = card->color();
    restKnown_ = true;
  }
  shakeLeft_ = kShakeSeconds;
}

void FrameTarget::Update() {
  if (!shaking()) return;
  shakeLeft_ -= engine::Time::deltaTime();
  if (shakeLeft_ <= 0) {
    Settle();
    return;
  }
  const float done = 1 - shakeLeft_ / kShakeSeconds;
  // Four full sine cycles, fading linearly to zero. At done = 1/16 the sine is 1, so the offset is
  // 0.9375 * 14, about 13 units.
  const float swing = std::sin(done * kShakeSwings * 2 * engine::math::kPi) * (1 - done);
  if (engine::ui::Image* icon = imgTarget.get()) {
    engine::ui::GetRectTransform(icon->gameObject())
        ->SetAnchoredPosition(rest_ + engine::Vector2(swing * kShakeUnits, 0));
  }
  if (auto* card = GetComponent<engine::ui::Image>()) {
    card->SetColor(engine::Lerp(tint_, engine::Color(1, 0.55f, 0.55f, tint_.a), 1 - done));
  }
}

void FrameTarget::OnDisable() {
  if (shaking()) Settle();
}

void FrameTarget::Settle() {
  shakeLeft_ = 0;
  if (!restKnown_) return;
  if (engine::ui::Image* icon = imgTarget.get()) {
    engine::ui::GetRectTransform(icon->gameObject())->SetAnchoredPosition(rest_);
  }
  if (auto* card = GetComponent<engine::ui::Image>()) card->SetColor(tint_);
}

}  // namespace game
