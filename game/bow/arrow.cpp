/*
 * Takes an arrow from the rope to whatever it strikes. SetToRope hangs it on the bow without
 * physics and gives it its emoji, SetDrawBack slides the model while the string is drawn, and Shot
 * frees it to fly. OnTriggerEnter ends the flight at the first character or decor, and isCompleted
 * shuts out later contacts; other objects leave the arrow as it is.
 */
#include "game/bow/arrow.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "game/data/emoji_receiver.h"
#include "game/data/emoji_types.h"
#include "shell/data/haptics.h"
#include "shell/data/sound_controller.h"

namespace game {

void Arrow::SetArrowEmoji(const EmojiRecord& record) {
  currentEmojiAnimationData = record;
  // A null record counts as None, so emojis with any other name are hidden.
  const EmojiName carried = record ? record->emojiName : EmojiName::None;
  for (const auto& emoji : arrowEmojis) {
    if (emoji) emoji->gameObject().SetActive(emoji->emojiName == carried);
  }
}

void Arrow::SetToRope(engine::Transform& rope, const EmojiRecord& record) {
  transform().SetParent(&rope);
  transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  if (rb) rb->isKinematic = true;
  if (trailRenderer) trailRenderer->SetEnabled(false);
  SetArrowEmoji(record);
}

void Arrow::SetDrawBack(float metres) {
  engine::GameObject* model = skin.get();
  if (!model) return;
  const float scale = transform().localScale().z;
  // Dividing by the arrow's scale turns metres into local units: 0.3 m at scale 0.5 is -0.6. A
  // scale of 0 or less gives no offset.
  const engine::Vector3 at(0, 0, scale > 0 ? -metres / scale : 0.f);
  if (model->transform().localPosition() != at) model->transform().SetLocalPosition(at);
}

void Arrow::Shot(float velocity) {
  // Otherwise the model would fly behind its collider.
  SetDrawBack(0);
  transform().SetParent(nullptr);
  transform().SetLocalScale(engine::Vector3(kFlightScale));
  if (rb) {
    rb->isKinematic = false;
    rb->SetVelocity(transform().forward() * velocity);
  }
  if (trailRenderer) {
    // Cleared before it is switched on, so no streak is drawn from an earlier place.
    trailRenderer->Clear();
    trailRenderer->SetEnabled(true);
  }
  engine::Destroy(&gameObject(), kLifetime);
}

void Arrow::OnTriggerEnter(engine::Collider& other) {
  if (isCompleted) return;
  engine::GameObject& hit = other.gameObject();
  if (hit.CompareTag(ToString(TagName::Character))) {
    isCompleted = true;
    if (SoundController::instance()) Haptics::Medium();
    if (auto* character = hit.GetComponent<EmojiReceiver>()) {
      character->PlayEmoji(currentEmojiAnimationData);
    }
    // The parts are switched off one by one and the object stays active, so that the hit effect
    // can play.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (trailRenderer) trailRenderer->SetEnabled(false);
    if (emojis) emojis->SetActive(false);
    if (skin) skin->SetActive(false);
    if (vfxHit) vfxHit->Play();
  } else if (hit.CompareTag(ToString(TagName::Decore))) {
    isCompleted = true;
    // It stays where it struck, as an arrow in a tree or the ground does, then goes.
    stuck_ = true;
    if (rb) {
      rb->SetVelocity(engine::Vector3(0));
      rb->SetAngularVelocity(engine::Vector3(0));
      rb->isKinematic = true;
    }
    if (boxCollider) boxCollider->SetEnabled(false);
    if (trailRenderer) trailRenderer->SetEnabled(false);
    Invoke(&Arrow::Vanish, kStuckSeconds);
  }
}

void Arrow::Vanish() {
  gameObject().SetActive(false);
}

}  // namespace game
