// NavigationSystem: the world's navigation mesh and the agents walking it. Reach it with
// World::Current().GetSystem<NavigationSystem>().
//
// The mesh is built from the NavWalkable and NavObstacle components that are active and
// enabled in the activated scenes: when a scene activates (if such a component came or went
// since the last build), on Build(), and otherwise at the next navigation step or query
// after one was enabled or disabled (a scene unloading disables its own). Without walkables
// there is no mesh: agents stand still and report no path, queries find nothing.
//
// Agents are stepped once a frame after Update (AfterUpdate) by Time::deltaTime(), so a
// timeScale of 0 freezes them. The step: paths asked for since the last one are planned,
// then every agent moves, and transforms get the new positions.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_build_settings.h"

namespace engine {

class NavCrowd;
class NavMeshAgent;
class NavMeshData;

class NavigationSystem final : public WorldSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  // Read by the next build.
  NavBuildSettings settings;

  // Builds the mesh now from the current geometry. Agents are placed on the new mesh and
  // plan their paths again at the next step. False (and no mesh) when nothing is walkable.
  bool Build();
  // The current mesh, rebuilt first when its geometry changed; null when there is none.
  // Valid until the next build.
  const NavMeshData* mesh();
  bool hasMesh() { return mesh() != nullptr; }
  // Agents that are enabled and active, placed on the mesh or not.
  int agentCount() const { return static_cast<int>(agents_.size()); }

  void AfterUpdate() override;
  void OnSceneActivated(Scene& scene) override;

 private:
  friend class NavMeshAgent;
  friend class NavWalkable;
  friend class NavObstacle;

  // `world` is the one this system belongs to (systems do not know it otherwise).
  void MarkGeometryChanged(World& world) {
    world_ = &world;
    geometryChanged_ = true;
  }
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const Vector3& destination);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  float RemainingDistance(const NavMeshAgent& agent) const;

  // Makes a crowd of at least `capacity` and places every agent in it again.
  void ResetCrowd(int capacity);
  void Place(NavMeshAgent& agent);
  void Prepare(NavMeshAgent& agent);
  void Finish(NavMeshAgent& agent, float dt);

  std::unique_ptr<NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;  // after mesh_: it points into it, so it goes first
  std::vector<NavMeshAgent*> agents_;
  World* world_ = nullptr;  // learnt from the first component that registers
  bool geometryChanged_ = false;
};

}  // namespace engine
