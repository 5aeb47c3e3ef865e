// NavMesh: queries on the current world's navigation mesh (see NavigationSystem for when it
// is built). Positions are world space, metres. Without a world or a mesh every query finds
// nothing.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class NavMesh {
 public:
  // The point on the mesh nearest `position`, if one lies within `maxDistance`.
  static bool SamplePosition(const Vector3& position, float maxDistance, Vector3& hit);
  // The turning points of the shortest walk from `from` to `to`, both ends included and
  // snapped to the mesh (each must be within 2 m of it). True only when the walk reaches
  // `to`: for an unreachable `to`, `corners` leads to the reachable point nearest it and the
  // answer is false; with an end off the mesh `corners` is empty.
  static bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
};

}  // namespace engine
