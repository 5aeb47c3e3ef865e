/*
 * Finds volumes and the first point where a ray enters a box, sphere or capsule, all in closed
 * form. RaycastShape shifts the ray so that the shape's centre is the origin, hands it to the
 * helper for the shape's kind, and applies the distance limit to the result. Each helper rejects a
 * ray that starts inside, and the sphere test, which the capsule uses for its caps, relies on a
 * unit direction.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kParallel = 1e-12f;

// Entry into a sphere of `radius` around the origin; false when the ray starts inside.
bool RaySphere(const Vector3& o, const Vector3& d, float radius, float& t) {
  const float c = glm::dot(o, o) - radius * radius;
  if (c <= 0) return false;
  // With a unit `d` the hit solves t² + 2bt + c = 0, so the leading coefficient drops out. From
  // (0, 0, -3) along +z at radius 1: c = 8, b = -3, disc = 1 and t = 2. As c > 0 here, b >= 0
  // means the sphere lies behind.
  const float b = glm::dot(o, d);
  if (b >= 0) return false;
  const float disc = b * b - c;
  if (disc < 0) return false;
  t = std::max(0.f, -b - std::sqrt(disc));
  return true;
}

bool RayBox(const Vector3& o, const Vector3& d, const Vector3& half, float& t, Vector3& normal) {
  if (std::abs(o.x) < half.x && std::abs(o.y) < half.y && std::abs(o.z) < half.z) return false;
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  // Clips the ray against one pair of faces at a time; it is inside the box between the latest
  // entry and the earliest exit. With half extents of 1, a ray from (-3, 0, 0) along +x gets 2 and
  // 4 from x, and y and z are skipped as parallel, so t = 2 with normal (-1, 0, 0).
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i];
    float t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = i;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar || tFar < 0) return false;
  }
  // A negative entry means the ray starts on the surface and leaves, for example from the +x face
  // along +x.
  if (nearAxis < 0 || tNear < 0) return false;
  t = tNear;
  normal = Vector3(0);
  normal[nearAxis] = d[nearAxis] > 0 ? -1.f : 1.f;
  return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, float radius, float halfSegment, int axis,
                float& t, Vector3& normal) {
  Vector3 a(0);
  a[axis] = 1;
  // Inside: closer to the segment than the radius.
  const float along = std::clamp(o[axis], -halfSegment, halfSegment);
  if (glm::length(o - a * along) < radius) return false;

  bool hit = false;
  float best = std::numeric_limits<float>::infinity();
  // The side: an infinite cylinder, kept where the hit lies between the caps.
  const Vector3 op = o - a * o[axis];
  const Vector3 dp = d - a * d[axis];
  // Only the part of the direction across the axis counts, so `qa` is usually below 1 and must
  // stay in the quadratic. Near zero the ray runs along the axis and can enter only through a cap.
  const float qa = glm::dot(dp, dp);
  if (qa > kParallel) {
    const float qb = glm::dot(op, dp);
    const float qc = glm::dot(op, op) - radius * radius;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0) {
      const float tc = (-qb - std::sqrt(disc)) / qa;
      const float h = o[axis] + tc * d[axis];
      if (tc >= 0 && h >= -halfSegment && h <= halfSegment) {
        best = tc;
        hit = true;
        normal = glm::normalize(op + dp * tc);
      }
    }
  }
  for (float side : {-1.f, 1.f}) {
    const Vector3 cap = a * (side * halfSegment);
    float tc = 0;
    if (RaySphere(o - cap, d, radius, tc) && tc < best) {
      const Vector3 p = o + d * tc;
      // Only the outer half of each cap sphere is surface.
      if ((p[axis] - cap[axis]) * side < -1e-6f) continue;
      best = tc;
      hit = true;
      normal = glm::normalize(p - cap);
    }
  }
  if (hit) t = best;
  return hit;
}

}  // namespace

float ColliderShape::Volume() const {
  constexpr float kMin = 1e-9f;
  switch (kind) {
    case Kind::Box:
      return std::max(kMin, 8 * halfExtents.x * halfExtents.y * halfExtents.z);
    case Kind::Sphere:
      return std::max(kMin, 4.f / 3.f * math::kPi * radius * radius * radius);
    case Kind::Capsule:
      // Cylinder plus one full sphere from the two caps, with pi r² factored out: radius 0.5 and
      // halfSegment 0.5 give 0.785 * (1 + 0.667) = 1.309.
      return std::max(kMin, math::kPi * radius * radius * (2 * halfSegment + 4.f / 3.f * radius));
  }
  return kMin;
}

bool RaycastShape(const ColliderShape& shape, const Vector3& origin, const Vector3& direction,
                  float maxDistance, float& distance, Vector3& normal) {
  const Vector3 o = origin - shape.center;
  float t = 0;
  Vector3 n(0, 1, 0);
  bool hit = false;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      hit = RayBox(o, direction, shape.halfExtents, t, n);
      break;
    case ColliderShape::Kind::Sphere:
      hit = RaySphere(o, direction, shape.radius, t);
      if (hit) n = glm::normalize(o + direction * t);
      break;
    case ColliderShape::Kind::Capsule:
      hit = RayCapsule(o, direction, shape.radius, shape.halfSegment, shape.axis, t, n);
      break;
  }
  // The limit is inclusive, and on a miss the caller's `distance` and `normal` keep their old
  // values.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

}  // namespace engine
