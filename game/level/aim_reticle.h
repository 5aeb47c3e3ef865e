// AimReticle: the HUD's mark of where a released arrow would strike at the current aim. Each
// frame it follows the waiting arrow's flight (from the nocking point towards the aim point
// at the bow's speed, falling under gravity) until it meets a collider, and places the
// reticle there on the screen: tinted onCharacter over a character, idle elsewhere. Hidden
// without a bow, without a waiting arrow, while the bow takes no input, or when the flight
// meets nothing within kHorizonSeconds.
//
// Lives on the HUD; the reticle is an element under the same canvas. Game seconds, metres.
// Authored fields: "reticle", "idle", "onCharacter". Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class Bow;

class AimReticle : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AimReticle";
  std::string_view TypeName() const override { return kTypeName; }

  // How far ahead the flight is followed, and in what steps.
  static constexpr float kHorizonSeconds = 1.6f;
  static constexpr float kStepSeconds = 0.08f;

  engine::Ref<engine::ui::Image> reticle;
  engine::Color idle{1, 1, 1, 0.85f};
  engine::Color onCharacter{1, 0.84f, 0.25f, 1};

  template <class S>
  static void Fields(S& f) {
    f("reticle", &AimReticle::reticle)("idle", &AimReticle::idle)("onCharacter",
                                                                  &AimReticle::onCharacter);
  }

  // Where the waiting arrow of `bow` would strike, and whether it is a character; none when
  // it would meet nothing in time (or no arrow waits).
  struct Strike {
    engine::Vector3 point{0, 0, 0};
    bool character = false;
  };
  static std::optional<Strike> WhereItStrikes(const Bow& bow);

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Hide();
};

}  // namespace game
