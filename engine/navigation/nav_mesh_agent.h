// NavMeshAgent: moves its object over the navigation mesh to a destination, around
// obstacles and other agents. Distances are metres, speeds metres per (game) second.
//
// The agent owns its transform's position while enabled: each navigation step (after
// Update) writes it, snapped to the mesh. It turns the transform only when updateRotation is
// set (off by default: the game turns characters itself). Moving the transform from outside
// places the agent at the new spot (a warp) and plans its path to the same destination
// again from there.
//
// Timing: SetDestination only records the request (pathPending() reads true); the path is
// planned at the next navigation step: the same frame when asked from Start, FixedUpdate or
// Update, the next frame when asked later in a frame (routines, tweens, LateUpdate). While
// the path is pending, the agent goes on with its old path, if any.
//
// An agent stands still unless it walks a path: stopped (isStopped), arrived, pending with
// no earlier path, or without a path, it does not move and other agents cannot push it.
// Arrival: once the remaining distance is within stoppingDistance (a few centimetres for a
// stoppingDistance of 0) the agent halts, velocity 0, keeping its path. It brakes on the
// way in so it does not overshoot. When others stand in the way, it also halts once it is
// within two radii of that distance and has made no headway for half a second. Asked again
// for a spot it is already close enough to, it stays where it is.
//
// Disabled (SetEnabled(false)) or inactive, it drops its path, ignores SetDestination and
// does not move; enabled again, it is placed on the mesh where its transform stands.
#pragma once

#include <limits>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_path_status.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Behaviour {
 public:
  std::string_view TypeName() const override { return "NavMeshAgent"; }

  float speed = 3.5f;          // top speed, m/s
  float acceleration = 8;      // m/s², for speeding up and braking
  float angularSpeed = 120;    // degrees/s, used only with updateRotation
  float stoppingDistance = 0;  // halts this far (along the path) from its end
  // Spacing from other agents. Clearance from walls and obstacles comes from the mesh
  // (NavBuildSettings::agentRadius), whatever this says.
  float radius = 0.3f;
  bool updateRotation = false;  // face the direction of motion, turning at angularSpeed
  // A stopped agent halts at once and keeps its path; clearing the flag walks on.
  bool isStopped = false;

  template <class S>
  static void Fields(S& f) {
    f("speed", &NavMeshAgent::speed)("acceleration", &NavMeshAgent::acceleration)(
        "angularSpeed", &NavMeshAgent::angularSpeed)(
        "stoppingDistance", &NavMeshAgent::stoppingDistance)("radius", &NavMeshAgent::radius)(
        "updateRotation", &NavMeshAgent::updateRotation)("isStopped", &NavMeshAgent::isStopped);
  }

  // Asks for a path to `target`. False, and nothing changes, when the agent is disabled or
  // inactive (logged at debug level), when there is no mesh or the agent is not on it, or
  // when `target` is more than NavMeshData::kSnapHalfExtent (2 m) from the mesh. A target
  // that cannot be reached is accepted: the path then ends at the reachable point nearest
  // it (pathStatus() Partial).
  bool SetDestination(const Vector3& target);
  // The last accepted target, as asked (not snapped to the mesh).
  const Vector3& destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  // Metres left along the path (round corners, not straight to the target); infinity while
  // the path is pending or there is none.
  float remainingDistance() const;
  // Drops the path; the agent halts where it is.
  void ResetPath();
  // Puts the agent on the mesh point nearest `position` at once, dropping its path and
  // speed. False (nothing changes) when no mesh point is within 2 m.
  bool Warp(const Vector3& position);
  // World-space m/s over the last step; zero whenever the agent stands still.
  Vector3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return crowdId_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem& system() const;
  void ForgetPath();

  Vector3 destination_{0};
  Vector3 velocity_{0};
  Vector3 lastPosition_{0};  // as the last step wrote it, to notice moves from outside
  NavPathStatus status_ = NavPathStatus::Invalid;
  int crowdId_ = -1;
  bool pending_ = false;
  bool hasPath_ = false;
  bool arrived_ = false;
  bool walking_ = false;
  bool warnedOffMesh_ = false;
  // Distance through the steering corners at the last step, for braking.
  float cornerDistance_ = 0;
  bool cornersReachEnd_ = false;
  // Near the end: the least distance to it so far, and game seconds without getting closer.
  float closestToEnd_ = std::numeric_limits<float>::infinity();
  float blockedTime_ = 0;
};

}  // namespace engine
