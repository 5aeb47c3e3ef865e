/*
 * Keeps one mesh and one crowd in step with the scene's components and moves the agents through
 * them. A geometry change only sets a flag; the next scene activation, step or mesh query
 * rebuilds, which drops the crowd and places the registered agents afresh. A step has three
 * passes: Prepare hands each agent's moves, paths and speed limit to the crowd, one crowd update
 * follows, and Finish copies positions back and decides arrival. A destination request only marks
 * the agent pending, so planning waits for the next Prepare. A crowdId_ of -1 means the agent has
 * no place in the crowd.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_walkable.h"

namespace engine {
namespace {

constexpr int kInitialCrowdCapacity = 64;
// Farther than rounding moves a transform: someone else put the agent there.
constexpr float kMovedFromOutside = 1e-3f;
// Arrival for a stopping distance of 0: the crowd eases into the very end.
constexpr float kArrivalTolerance = 0.05f;
// Braking never slows below this before arrival, so the last centimetres do not crawl.
constexpr float kMinApproachSpeed = 0.25f;
// An agent this near its end that gets no kHeadway closer in kBlockedGiveUp seconds stops.
constexpr float kCrowdedReach = 0.2f;
constexpr float kHeadway = 0.01f;
constexpr float kBlockedGiveUp = 0.5f;
// Below this speed the heading is noise.
constexpr float kMinTurnSpeed = 0.05f;

NavCrowdParams ParamsOf(const NavMeshAgent& agent, const NavBuildSettings& settings) {
  NavCrowdParams p;
  p.radius = agent.radius;
  p.height = settings.agentHeight;
  p.maxSpeed = agent.speed;
  p.maxAcceleration = agent.acceleration;
  return p;
}

// The stopping distance with a floor of 0.05 m: 0 gives 0.05, 1.5 stays 1.5.
float ArrivalDistance(const NavMeshAgent& agent) {
  return std::max(agent.stoppingDistance, kArrivalTolerance);
}

// A null world gives empty geometry. Objects and components already being destroyed are left out,
// so a build during teardown does not bake in a box that is about to go.
NavGeometry CollectGeometry(World* world) {
  NavGeometry geometry;
  if (!world) return geometry;
  for (Scene* scene : world->scenes()) {
    if (!scene->isActivated()) continue;
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy() || object->IsDestroying()) continue;
      for (NavWalkable* w : object->GetComponents<NavWalkable>()) {
        if (w->isActiveAndEnabled() && !w->IsDestroying())
          geometry.walkables.push_back(w->WorldCorners());
      }
      for (NavObstacle* o : object->GetComponents<NavObstacle>()) {
        if (o->isActiveAndEnabled() && !o->IsDestroying())
          geometry.obstacles.push_back(o->WorldCorners());
      }
    }
  }
  return geometry;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
  crowd_.reset();
  mesh_.reset();
}

bool NavigationSystem::Build() {
  crowd_.reset();
  mesh_.reset();
  // Cleared even if the build below fails; otherwise mesh() and every step would build again
  // although the geometry had not changed.
  geometryChanged_ = false;
  // A failed build returns before ResetCrowd, so the ids of the dropped crowd have to be cleared
  // here as well.
  for (NavMeshAgent* a : agents_) a->crowdId_ = -1;
  mesh_ = NavMeshBuilder::Build(CollectGeometry(world_ ? world_ : World::TryCurrent()), settings);
  if (!mesh_) {
    for (NavMeshAgent* a : agents_) a->ForgetPath();
    return false;
  }
  // Leaves room for agents that come later: 20 agents give 64 places, 50 give 100.
  ResetCrowd(std::max(kInitialCrowdCapacity, static_cast<int>(agents_.size()) * 2));
  return crowd_ != nullptr;
}

const NavMeshData* NavigationSystem::mesh() {
  if (geometryChanged_) Build();
  return mesh_.get();
}

void NavigationSystem::OnSceneActivated(Scene&) {
  if (geometryChanged_) Build();
}

void NavigationSystem::ResetCrowd(int capacity) {
  crowd_.reset();
  for (NavMeshAgent* a : agents_) a->crowdId_ = -1;
  if (!mesh_) return;
  crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity);
  if (!crowd_->ok()) {
    crowd_.reset();
    for (NavMeshAgent* a : agents_) a->ForgetPath();
    return;
  }
  for (NavMeshAgent* a : agents_) {
    Place(*a);
    // Polygon refs died with the old crowd or mesh; the destination did not.
    if (a->hasPath_ || a->pending_) a->pending_ = true;
    a->walking_ = false;
    a->velocity_ = Vector3(0);
  }
}

void NavigationSystem::Place(NavMeshAgent& agent) {
  if (!crowd_) return;
  bool full = false;
  const int id = crowd_->Add(agent.transform().position(), ParamsOf(agent, settings), &full);
  // `full` tells the two failures apart. A full crowd is remade at twice the size, 64 to 128; off
  // the mesh the agent keeps id -1 and Prepare tries again each step.
  if (id < 0 && full) {
    // Places this agent too.
    ResetCrowd(crowd_->capacity() * 2);
    return;
  }
  if (id < 0) {
    if (!agent.warnedOffMesh_) {
      Log::Warning("NavMeshAgent on '{}' is not near the navigation mesh; it stays put",
                   agent.gameObject().name);
      agent.warnedOffMesh_ = true;
    }
    return;
  }
  agent.crowdId_ = id;
  agent.warnedOffMesh_ = false;
  agent.transform().SetPosition(crowd_->position(id));
  // Read back from the transform, not taken from the crowd: parents can round the value, and
  // Prepare compares with what the transform reports.
  agent.lastPosition_ = agent.transform().position();
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  world_ = &agent.gameObject().world();
  // An agent registered twice stays listed once, so a step does not handle it twice.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  agent.ForgetPath();
  agent.crowdId_ = -1;
  agent.warnedOffMesh_ = false;
  // While geometry is pending (a scene activating), the build places the agent.
  if (crowd_ && !geometryChanged_) Place(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  std::erase(agents_, &agent);
  if (crowd_ && agent.crowdId_ >= 0) crowd_->Remove(agent.crowdId_);
  agent.crowdId_ = -1;
  agent.ForgetPath();
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vector3& destination) {
  // Comes before crowd_ and crowdId_ are read, because it may rebuild and so replace both.
  const NavMeshData* navMesh = mesh();
  if (!navMesh || !crowd_) {
    Log::Debug("NavMeshAgent on '{}': no navigation mesh, destination ignored",
               agent.gameObject().name);
    return false;
  }
  if (agent.crowdId_ < 0) Place(agent);
  if (agent.crowdId_ < 0) {
    Log::Debug("NavMeshAgent on '{}': not on the navigation mesh, destination ignored",
               agent.gameObject().name);
    return false;
  }
  dtPolyRef ref = 0;
  Vector3 onMesh;
  if (!navMesh->FindNearest(destination, Vector3(NavMeshData::kSnapHalfExtent), ref, onMesh)) {
    Log::Debug("NavMeshAgent on '{}': destination ({}, {}, {}) is off the navigation mesh",
               agent.gameObject().name, destination.x, destination.y, destination.z);
    return false;
  }
  // The snapped point served only as a test. The destination is kept as asked for, since a polygon
  // ref would not outlive a rebuild; a refused request leaves the earlier destination in place.
  agent.destination_ = destination;
  agent.pending_ = true;
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.ForgetPath();
  if (crowd_ && agent.crowdId_ >= 0) {
    crowd_->ClearPath(agent.crowdId_);
    crowd_->SetHeld(agent.crowdId_, true);
  }
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  const NavMeshData* navMesh = mesh();
  if (!navMesh || !crowd_) return false;
  dtPolyRef ref = 0;
  Vector3 onMesh;
  if (!navMesh->FindNearest(position, Vector3(NavMeshData::kSnapHalfExtent), ref, onMesh)) {
    Log::Debug("NavMeshAgent on '{}': cannot warp off the navigation mesh",
               agent.gameObject().name);
    return false;
  }
  // The old place is given up only once the target is known to be on the mesh, so a target off it
  // costs the agent neither its path nor its position.
  agent.ForgetPath();
  if (agent.crowdId_ >= 0) crowd_->Remove(agent.crowdId_);
  agent.crowdId_ = -1;
  agent.transform().SetPosition(onMesh);
  Place(agent);
  return agent.crowdId_ >= 0;
}

// Infinity while a new destination still waits for Prepare, so a caller that asks right after a
// request does not take the old path's end for an arrival.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (agent.pending_ || !agent.hasPath_ || !crowd_ || agent.crowdId_ < 0) {
    return std::numeric_limits<float>::infinity();
  }
  return crowd_->RemainingDistance(agent.crowdId_);
}

void NavigationSystem::AfterUpdate() {
  if (geometryChanged_) Build();
  if (!crowd_) return;
  const float dt = Time::deltaTime();
  for (NavMeshAgent* a : agents_) Prepare(*a);
  crowd_->Update(dt);
  for (NavMeshAgent* a : agents_) Finish(*a, dt);
}

void NavigationSystem::Prepare(NavMeshAgent& agent) {
  if (agent.crowdId_ < 0) {
    Place(agent);
    if (agent.crowdId_ < 0) return;
  } else if (glm::length(agent.transform().position() - agent.lastPosition_) > kMovedFromOutside) {
    // Someone else moved the transform. The crowd may hand out another id, and the old path no
    // longer starts at the agent, so a path or a waiting request is planned again from the new
    // spot.
    const bool hadPath = agent.hasPath_ || agent.pending_;
    agent.crowdId_ =
        crowd_->Teleport(agent.crowdId_, agent.transform().position(), ParamsOf(agent, settings));
    if (agent.crowdId_ < 0) {
      agent.ForgetPath();
      Place(agent);  // warns once
      return;
    }
    agent.transform().SetPosition(crowd_->position(agent.crowdId_));
    agent.lastPosition_ = agent.transform().position();
    if (hadPath) agent.pending_ = true;
  }
  const int id = agent.crowdId_;

  if (agent.pending_) {
    agent.pending_ = false;
    agent.status_ = crowd_->Plan(id, agent.destination_);
    agent.hasPath_ = agent.status_ != NavPathStatus::Invalid;
    if (!agent.hasPath_) crowd_->ClearPath(id);
    // cornerDistance_ still belongs to the old path until Finish measures the new one; with this
    // false the braking below does not use it.
    agent.cornersReachEnd_ = false;
    agent.blockedTime_ = 0;
    agent.closestToEnd_ = std::numeric_limits<float>::infinity();
    // Already close enough (asked again for a spot it stands near): no step towards it, or
    // an agent asked every frame would creep on frame by frame.
    agent.arrived_ = agent.hasPath_ && crowd_->RemainingDistance(id) <= ArrivalDistance(agent);
  }

  // isStopped only pauses: the path and arrived_ stay, so clearing it lets the agent walk on.
  agent.walking_ = agent.hasPath_ && !agent.arrived_ && !agent.isStopped;
  crowd_->SetHeld(id, !agent.walking_);
  NavCrowdParams params = ParamsOf(agent, settings);
  if (!agent.walking_) {
    params.maxSpeed = 0;
  } else if (agent.cornersReachEnd_ && agent.acceleration > 0) {
    // Slow enough to stop at the stopping distance, v² = 2·a·d, planned with half the
    // acceleration: the crowd follows a wanted speed a frame late and no faster than a.
    const float left = std::max(agent.cornerDistance_ - agent.stoppingDistance, 0.f);
    // With an acceleration of 8 and 2 m left this is sqrt(16) = 4 m/s; with 0.005 m left,
    // sqrt(0.04) = 0.2 is raised to 0.25. The agent's own speed still caps the result.
    const float braking = std::max(std::sqrt(agent.acceleration * left), kMinApproachSpeed);
    params.maxSpeed = std::min(params.maxSpeed, braking);
  }
  crowd_->SetParams(id, params);
}

void NavigationSystem::Finish(NavMeshAgent& agent, float dt) {
  const int id = agent.crowdId_;
  if (id < 0) return;
  agent.transform().SetPosition(crowd_->position(id));
  agent.lastPosition_ = agent.transform().position();
  if (!agent.walking_) {
    agent.velocity_ = Vector3(0);
    return;
  }
  agent.velocity_ = dt > 0 ? crowd_->velocity(id) : Vector3(0);
  bool reachesEnd = false;
  // The next Prepare brakes by these two values, so they must be stored before any return below.
  agent.cornerDistance_ = crowd_->RemainingThroughCorners(id, reachesEnd);
  agent.cornersReachEnd_ = reachesEnd;
  // Someone standing on the end (or pressing round it) would keep the agent treading on
  // the spot for ever; close by and making no headway for a while counts as arrived.
  const bool crowdedEnd =
      reachesEnd &&
      agent.cornerDistance_ <= agent.stoppingDistance + 2 * agent.radius + kCrowdedReach;
  // With a stopping distance of 0 and a radius of 0.5 the reach is 0 + 1 + 0.2 = 1.2 m. Leaving it
  // restarts the clock, so only unbroken time counts.
  if (!crowdedEnd) {
    agent.blockedTime_ = 0;
    agent.closestToEnd_ = std::numeric_limits<float>::infinity();
  } else if (agent.cornerDistance_ < agent.closestToEnd_ - kHeadway) {
    agent.blockedTime_ = 0;
    agent.closestToEnd_ = agent.cornerDistance_;
  } else {
    // Gains of a centimetre or less on the best distance land here: after a best of 1.00 m, 0.995
    // adds time and 0.985 starts over. The infinite start value makes the first frame in reach
    // count as headway.
    agent.blockedTime_ += dt;
  }
  if ((reachesEnd && agent.cornerDistance_ <= ArrivalDistance(agent)) ||
      agent.blockedTime_ >= kBlockedGiveUp) {
    // Prepare works arrived_ out again only when it plans, so an agent pushed off its end later
    // does not walk back by itself.
    agent.arrived_ = true;
    agent.walking_ = false;
    agent.velocity_ = Vector3(0);
    crowd_->SetHeld(id, true);
    return;
  }
  if (agent.updateRotation && dt > 0) {
    // Height is dropped so that climbing a ramp does not pitch the agent.
    const Vector3 heading(agent.velocity_.x, 0, agent.velocity_.z);
    if (glm::length(heading) > kMinTurnSpeed) {
      Transform& t = agent.transform();
      const Quaternion current = t.rotation();
      const Quaternion target = math::LookRotation(heading);
      const float angle = math::Angle(current, target);
      const float step = std::max(agent.angularSpeed, 0.f) * dt;
      // An angularSpeed of 120 and a dt of 0.05 allow a step of 6; with 30 to go the fraction is 6
      // / 30 = 0.2. The first case also keeps an angle of 0 out of the division.
      t.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
    }
  }
}

}  // namespace engine
