#include "engine/navigation/nav_walkable.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

std::array<Vector3, 8> NavWalkable::WorldCorners() const {
  return NavBoxCorners(transform(), center, size);
}

// Making the system here, not only on first query, lets the scene's activation build it.
void NavWalkable::OnEnable() {
  World& world = gameObject().world();
  world.GetSystem<NavigationSystem>().MarkGeometryChanged(world);
}

void NavWalkable::OnDisable() {
  World& world = gameObject().world();
  if (auto* s = world.FindSystem<NavigationSystem>()) s->MarkGeometryChanged(world);
}

}  // namespace engine
