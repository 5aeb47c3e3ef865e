#include "engine/tween/tween_driver.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

Quaternion TweenValue<Quaternion>::At(const Quaternion& start, const Quaternion& end,
                                      int increments, float eased) {
  if (increments == 0) return glm::normalize(glm::slerp(start, end, eased));
  // Incremental passes: turn the start by the pass rotation `increments` times through its
  // angle and axis (so the thousandth pass costs what the first does), then slerp on.
  Quaternion delta = end * glm::inverse(start);
  if (delta.w < 0) delta = -delta;
  const float angle = glm::angle(delta);
  if (angle < 1e-6f) return start;
  const Vector3 axis = glm::axis(delta);
  const float turned = std::fmod(angle * static_cast<float>(increments), 4.f * math::kPi);
  const Quaternion base = glm::angleAxis(turned, axis) * start;
  return glm::normalize(glm::slerp(base, delta * base, eased));
}

}  // namespace engine
