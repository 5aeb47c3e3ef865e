// Arrow: one shot. Nocked, it is a kinematic child of the bow's nocking point dressed with
// the emoji it carries; shot, it flies as a physics body for kLifetime game seconds and is
// then destroyed. Its trigger hands the emoji to the first character it enters (a haptic
// pulse, the hit effect, the arrow hidden until its end) and stops at scenery tagged
// "Decore": it sticks where it struck for kStuckSeconds, still in sight, and is then switched
// off. It flies through anything else.
//
// Authored fields: "rb", "boxCollider" (the trigger), "skin", "emojis" (the parent of the
// emoji models), "vfxHit", "trailRenderer", "arrowEmojis". In flight the arrow's scale is
// kFlightScale on every axis, so its parts are authored for that scale. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "game/data/arrow_emoji.h"
#include "game/data/emoji_animation_data.h"

namespace game {

class Arrow : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "Arrow"; }

  static constexpr float kFlightScale = 70;
  static constexpr float kLifetime = 5;
  // Game seconds an arrow stays stuck in scenery before it goes.
  static constexpr float kStuckSeconds = 1;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::GameObject> skin;
  engine::Ref<engine::GameObject> emojis;
  engine::Ref<engine::ParticleBurst> vfxHit;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  std::vector<engine::Ref<ArrowEmoji>> arrowEmojis;
  EmojiRecord currentEmojiAnimationData;

  template <class S>
  static void Fields(S& f) {
    f("rb", &Arrow::rb)("boxCollider", &Arrow::boxCollider)("skin", &Arrow::skin)(
        "emojis", &Arrow::emojis)("vfxHit", &Arrow::vfxHit)("trailRenderer", &Arrow::trailRenderer)(
        "arrowEmojis", &Arrow::arrowEmojis);
  }

  // Carries `record`: exactly the emoji models of its emoji are shown.
  void SetArrowEmoji(const EmojiRecord& record);
  // Nocks the arrow on `rope` (at its origin), kinematic, without a trail.
  void SetToRope(engine::Transform& rope, const EmojiRecord& record);
  // Leaves the bow flying forward at `velocity` units per second.
  void Shot(float velocity);
  // Shows the nocked arrow drawn back by `metres` (its skin only: the arrow stays on the nock).
  void SetDrawBack(float metres);

  void OnTriggerEnter(engine::Collider& other) override;

  // Stuck in scenery: it has stopped there and goes shortly.
  bool stuck() const { return stuck_; }

 private:
  void Vanish();

  bool stuck_ = false;
  // The arrow has hit something; later contacts are ignored.
  bool isCompleted = false;
};

}  // namespace game
