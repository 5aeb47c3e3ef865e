// Turns the walkable and obstacle boxes of a level into a navigation mesh with Recast:
// voxelise the walkables, cut out the obstacles, keep `agentRadius` clear of every edge, and
// hand the polygons to Detour. Synchronous; a 30 x 30 m level with the default settings
// builds in a few milliseconds.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_build_settings.h"

namespace engine {

class NavMeshData;
class Transform;

// Box corners in world space, corner i at local center + size/2 * (±1, ±1, ±1) with bit 0 of
// i choosing +x, bit 1 +y and bit 2 +z.
using NavBox = std::array<Vector3, 8>;
NavBox NavBoxCorners(const Transform& transform, const Vector3& center, const Vector3& size);

// What a mesh is built from, all in world space.
struct NavGeometry {
  std::vector<NavBox> walkables;
  std::vector<NavBox> obstacles;
};

class NavMeshBuilder {
 public:
  // The mesh, or null when there is nothing walkable or Recast fails (logged).
  static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry,
                                            const NavBuildSettings& settings);
};

}  // namespace engine
