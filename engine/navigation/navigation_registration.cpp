/*
 * Registers the walkable, obstacle and agent component types with the component registry, each
 * under a string equal to its class name.
 */
#include "engine/navigation/navigation_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_walkable.h"

namespace engine {

void RegisterNavigationComponents() {
  ComponentRegistry::Register<NavWalkable>("NavWalkable");
  ComponentRegistry::Register<NavObstacle>("NavObstacle");
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
