// Building blocks of the navigation tests: a ground whose top is at y = 0, box walls, agents,
// and checks on positions. Objects go to `scene`, or the world's active scene when null.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_walkable.h"
#include "engine/navigation/navigation_system.h"

namespace engine::tests {

inline GameObject& MakeObject(std::string_view name, Scene* scene, const Vector3& at) {
  GameObject& g = World::Current().CreateObject(name, scene);
  g.transform().SetPosition(at);
  return g;
}

// A size.x by size.z ground, 0.2 m thick, with its top at y = 0 around `centre`.
inline NavWalkable& AddGround(Scene* scene = nullptr, Vector3 size = {30, 0.2f, 30},
                              Vector3 centre = {0, 0, 0}) {
  GameObject& g = MakeObject("Ground", scene, centre - Vector3(0, size.y / 2, 0));
  auto* w = g.AddComponent<NavWalkable>();
  w->size = size;
  return *w;
}

// A box standing on the ground: `centre` is its footprint's middle, `size` its extent.
inline NavObstacle& AddWall(const Vector3& centre, const Vector3& size, Scene* scene = nullptr,
                            float yawDegrees = 0) {
  GameObject& g = MakeObject("Wall", scene, centre + Vector3(0, size.y / 2, 0));
  g.transform().SetEulerAngles(Vector3(0, yawDegrees, 0));
  auto* o = g.AddComponent<NavObstacle>();
  o->size = size;
  return *o;
}

inline NavMeshAgent& AddAgent(const Vector3& at, Scene* scene = nullptr,
                              std::string_view name = "Agent") {
  GameObject& g = MakeObject(name, scene, at);
  return *g.AddComponent<NavMeshAgent>();
}

// Horizontal distance from `p` to the axis-aligned footprint centre ± size/2 (0 over it).
inline float FootprintDistance(const Vector3& p, const Vector3& centre, const Vector3& size) {
  const float dx = std::max(std::abs(p.x - centre.x) - size.x / 2, 0.f);
  const float dz = std::max(std::abs(p.z - centre.z) - size.z / 2, 0.f);
  return std::hypot(dx, dz);
}

inline bool OverFootprint(const Vector3& p, const Vector3& centre, const Vector3& size) {
  return std::abs(p.x - centre.x) < size.x / 2 && std::abs(p.z - centre.z) < size.z / 2;
}

inline float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

inline NavigationSystem& Nav() {
  return World::Current().GetSystem<NavigationSystem>();
}

}  // namespace engine::tests
