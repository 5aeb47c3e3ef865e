// ColliderShape: the solid a collider stands for, already scaled, in its object's frame
// (the object's position and rotation, without its scale). Colliders describe themselves with
// it; the physics world builds its Bullet shapes, masses and exact ray tests from it.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vector3 center{0, 0, 0};                // metres, in the object's frame
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere and capsule
  float halfSegment = 0;                  // capsule: half the distance between the cap centres
  int axis = 1;                           // capsule: 0 x, 1 y, 2 z

  bool operator==(const ColliderShape&) const = default;

  // Cubic metres; never zero, so masses can be shared by volume.
  float Volume() const;
};

// Where a ray first enters `shape`: `origin` and the unit `direction` are in the shape's
// object frame. A ray that starts inside the shape does not hit it. On a hit, `distance`
// (metres, at most `maxDistance`) and the outward unit `normal` (object frame) are written.
bool RaycastShape(const ColliderShape& shape, const Vector3& origin, const Vector3& direction,
                  float maxDistance, float& distance, Vector3& normal);

}  // namespace engine
