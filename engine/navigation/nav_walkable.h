// NavWalkable: marks a box of the level (ground, a platform, a ramp) as geometry the
// navigation mesh is built on; agents walk its upward faces. The box is `center` / `size` in
// the object's local space (metres), so the object's transform moves, turns and scales it.
// The mesh follows walkables being enabled or disabled at the next navigation step; after
// moving or resizing one, call NavigationSystem::Build.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavWalkable : public Behaviour {
 public:
  std::string_view TypeName() const override { return "NavWalkable"; }

  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  template <class S>
  static void Fields(S& f) {
    f("center", &NavWalkable::center)("size", &NavWalkable::size);
  }

  // The box's corners in world space; see NavBoxCorners for their order.
  std::array<Vector3, 8> WorldCorners() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
