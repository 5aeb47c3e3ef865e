/*
 * Passes the agent's requests on to its world's NavigationSystem, which as a friend can write the
 * path state kept here. New destinations and warps go through only while the agent is active and
 * enabled.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

NavigationSystem& NavMeshAgent::system() const {
  return gameObject().world().GetSystem<NavigationSystem>();
}

void NavMeshAgent::OnEnable() {
  system().Register(*this);
}

void NavMeshAgent::OnDisable() {
  // FindSystem may return null, and then there is nothing to unregister from.
  if (auto* s = gameObject().world().FindSystem<NavigationSystem>()) s->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) {
    Log::Debug("NavMeshAgent on '{}' is disabled; destination ignored", gameObject().name);
    return false;
  }
  return system().RequestDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const {
  return system().RemainingDistance(*this);
}

void NavMeshAgent::ResetPath() {
  if (isActiveAndEnabled()) {
    system().ResetPath(*this);
  } else {
    // A disabled agent has only its own record of the path to clear, so the system is not
    // involved.
    ForgetPath();
  }
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!isActiveAndEnabled()) {
    Log::Debug("NavMeshAgent on '{}' is disabled; warp ignored", gameObject().name);
    return false;
  }
  return system().Warp(*this, position);
}

// Leaves destination_ and crowdId_ alone, so isOnNavMesh() reads the same afterwards.
void NavMeshAgent::ForgetPath() {
  pending_ = false;
  hasPath_ = false;
  arrived_ = false;
  walking_ = false;
  status_ = NavPathStatus::Invalid;
  velocity_ = Vector3(0);
  cornersReachEnd_ = false;
}

}  // namespace engine
