/*
 * Converts the capsule's fields and the object's scale into a solid with non-negative sizes,
 * substituting the y axis for an invalid direction.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

ColliderShape CapsuleCollider::Shape(const Vector3& lossyScale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    if (!badDirectionLogged_) {
      // Never reset, so each collider logs this once.
      badDirectionLogged_ = true;
      Log::Error("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1 (y)",
                 gameObject().name, direction);
    }
    axis = 1;
  }
  const Vector3 a = glm::abs(lossyScale);
  const float cross = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = axis;
  s.center = center * lossyScale;
  s.radius = std::max(1e-4f, std::abs(radius) * cross);
  // Half the length between cap centres: height 2, radius 0.5, unit scale give 2 * 0.5 - 0.5 =
  // 0.5.
  s.halfSegment = std::max(0.f, std::abs(height) * a[axis] * 0.5f - s.radius);
  return s;
}

}  // namespace engine
