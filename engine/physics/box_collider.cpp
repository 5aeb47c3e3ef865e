/*
 * Scales the box's centre and size into a collider shape, with half extents raised to at least 0.1
 * mm.
 */
#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

ColliderShape BoxCollider::Shape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center * lossyScale;
  s.halfExtents = glm::max(glm::abs(size * lossyScale) * 0.5f, Vector3(1e-4f));
  return s;
}

}  // namespace engine
