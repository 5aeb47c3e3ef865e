#include "engine/navigation/nav_obstacle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

std::array<Vector3, 8> NavObstacle::WorldCorners() const {
  return NavBoxCorners(transform(), center, size);
}

// Making the system here, not only on first query, lets the scene's activation build it.
void NavObstacle::OnEnable() {
  World& world = gameObject().world();
  world.GetSystem<NavigationSystem>().MarkGeometryChanged(world);
}

void NavObstacle::OnDisable() {
  World& world = gameObject().world();
  if (auto* s = world.FindSystem<NavigationSystem>()) s->MarkGeometryChanged(world);
}

}  // namespace engine
