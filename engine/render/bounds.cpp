#include "engine/render/bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  const Vector3 lo = glm::min(min, max);
  const Vector3 hi = glm::max(min, max);
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(other.center - center);
  const Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  // The new half size on each axis is the sum of the absolute projections of the old half
  // axes, which is exact for a box and cheaper than transforming eight corners.
  const Vector3 c = Vector3(m * Vector4(center, 1));
  Vector3 e{0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) {
    e += glm::abs(Vector3(m[axis])) * extents[axis];
  }
  return {c, e};
}

}  // namespace engine
