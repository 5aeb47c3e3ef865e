/*
 * Scales the sphere; a negative scale mirrors the centre, while absolute values and a floor of
 * 1e-4 keep the radius positive.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::Shape(const Vector3& lossyScale) const {
  const Vector3 a = glm::abs(lossyScale);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center * lossyScale;
  s.radius = std::max(1e-4f, std::abs(radius) * std::max({a.x, a.y, a.z}));
  return s;
}

}  // namespace engine
