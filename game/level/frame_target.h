// FrameTarget: one HUD frame of a level target — the target's picture, who it wants (a
// portrait per character of the target beside the picture), a tick shown once it is completed
// and a lock shown while it is not yet the target that can be completed. A hit that does not
// serve the target shakes the picture for kShakeSeconds (game time) and tints the card.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/data/emoji_types.h"

namespace game {

class FrameTarget : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FrameTarget"; }

  engine::Ref<engine::ui::Image> imgTarget;
  engine::Ref<engine::GameObject> objCompleted;
  engine::Ref<engine::GameObject> objLock;
  // One portrait slot per character a target can name (two); unused ones are hidden.
  std::vector<engine::Ref<engine::ui::Image>> imgWho;

  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kShakeUnits = 14;
  static constexpr int kShakeSwings = 4;

  template <class S>
  static void Fields(S& f) {
    f("imgTarget", &FrameTarget::imgTarget)("objCompleted", &FrameTarget::objCompleted)(
        "objLock", &FrameTarget::objLock)("imgWho", &FrameTarget::imgWho);
  }

  // Tick on, lock off.
  void SetCompleted();
  // Tick off.
  void RefreshView();
  void SetLock();
  void SetUnLock();
  // Shows the portrait of each character `types` names ("portrait_<type>"), hides the rest.
  void SetWho(const std::vector<CharacterType>& types);
  // "Not that": the picture shakes side to side and the card flashes red, then settles.
  void Shake();
  bool shaking() const { return shakeLeft_ > 0; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Settle();

  float shakeLeft_ = 0;
  bool restKnown_ = false;
  engine::Vector2 rest_{0, 0};
  engine::Color tint_ = engine::Color::White();
};

}  // namespace game
