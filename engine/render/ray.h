// A half line in world space, as the camera casts it through a screen point and physics ray
// casts take it. Distances along it are world units.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length when made by a camera; keep it so for GetPoint

  // The point `distance` world units from the origin along the direction.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
