/*
 * Sets the local position from a sine of the time since enabling, so each enabling starts at rest
 * height.
 */
#include "game/characters/bobbing.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Bobbing::Awake() {
  rest_ = transform().localPosition();
}

void Bobbing::OnEnable() {
  since_ = engine::Time::time();
}

void Bobbing::LateUpdate() {
  if (period <= 0) return;
  // With a period of 0.8, 0.2 s gives phase 0.25, the top of the bob.
  const double phase = (engine::Time::time() - since_) / period;
  engine::Vector3 at = rest_;
  at.y += amplitude * static_cast<float>(std::sin(phase * 2 * engine::math::kPi));
  transform().SetLocalPosition(at);
}

}  // namespace game
