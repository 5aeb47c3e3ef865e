// NavObstacle: a box (wall, fence, crate) that agents cannot walk through. It is cut out of
// the navigation mesh, widened by the build's agent radius, wherever its volume overlaps the
// space an agent standing on the mesh would fill. The box is `center` / `size` in the
// object's local space (metres). Like walkables, obstacles are baked into the mesh: enabling
// or disabling one takes effect at the next navigation step; after moving one, call
// NavigationSystem::Build.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavObstacle : public Behaviour {
 public:
  std::string_view TypeName() const override { return "NavObstacle"; }

  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  template <class S>
  static void Fields(S& f) {
    f("center", &NavObstacle::center)("size", &NavObstacle::size);
  }

  // The box's corners in world space; see NavBoxCorners for their order.
  std::array<Vector3, 8> WorldCorners() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
