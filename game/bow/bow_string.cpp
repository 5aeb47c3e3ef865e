#include "game/bow/bow_string.h"

#include <cmath>

#include "game/bow/bow.h"

namespace game {
namespace {

// The turn that takes unit vector `from` onto unit vector `to`.
engine::Quaternion FromTo(const engine::Vector3& from, const engine::Vector3& to) {
  const float d = glm::dot(from, to);
  if (d < -0.99999f) return engine::math::AngleAxis(180, engine::Vector3(1, 0, 0));
  const engine::Vector3 axis = glm::cross(from, to);
  return glm::normalize(engine::Quaternion(1 + d, axis.x, axis.y, axis.z));
}

// A box from `a` to `b` in its parent's space: local y along the segment.
void Span(engine::Transform& half, const engine::Vector3& a, const engine::Vector3& b,
          float thickness) {
  const engine::Vector3 along = b - a;
  const float length = glm::length(along);
  if (length <= 1e-6f) return;
  half.SetLocalPosition((a + b) * 0.5f);
  half.SetLocalRotation(FromTo(engine::Vector3(0, 1, 0), along / length));
  half.SetLocalScale({thickness, length, thickness});
}

}  // namespace

void BowString::OnEnable() {
  laidPull_ = -1;
  Lay(0);
}

void BowString::LateUpdate() {
  const Bow* bow = GetComponentInParent<Bow>();
  Lay(bow ? bow->drawAmount() * bow->stringPull : 0.f);
}

void BowString::Lay(float pull) {
  if (std::abs(pull - laidPull_) < 1e-5f) return;
  engine::Transform* upper = upperHalf.get();
  engine::Transform* lower = lowerHalf.get();
  if (!upper || !lower) return;
  laidPull_ = pull;
  nockNow_ = nock - engine::Vector3(0, 0, pull);
  Span(*upper, upperTip, nockNow_, thickness);
  Span(*lower, nockNow_, lowerTip, thickness);
}

}  // namespace game
