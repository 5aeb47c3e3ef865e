#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {
namespace {

// Sizes the crowd's neighbour grid; larger agents are clamped to it.
constexpr float kMaxAgentRadius = 2.f;
constexpr float kMinAgentRadius = 0.05f;
// A new destination this close to the old one slides the path's end instead of planning
// again (an agent following a partner asks every frame).
constexpr float kSlideDistance = 1.f;
constexpr float kSlideTolerance = 0.01f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

dtCrowdAgentParams ToDetour(const NavCrowdParams& p) {
  dtCrowdAgentParams d{};
  d.radius = std::clamp(p.radius, kMinAgentRadius, kMaxAgentRadius);
  d.height = std::max(p.height, 0.1f);
  d.maxAcceleration = std::max(p.maxAcceleration, 0.f);
  d.maxSpeed = std::max(p.maxSpeed, 0.f);
  d.collisionQueryRange = d.radius * 12;
  d.pathOptimizationRange = d.radius * 30;
  // No separation steering: it pushes from every agent within the query range, standing
  // ones included, and can hold an agent short of its end for good. Avoidance and the
  // crowd's overlap resolution keep agents apart.
  d.separationWeight = 0;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

Vector3 ToVector(const float* v) {
  return Vector3(v[0], v[1], v[2]);
}

void Halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

}  // namespace

NavCrowd::NavCrowd(const NavMeshData& mesh, int capacity) : mesh_(mesh) {
  capacity_ = std::max(capacity, 1);
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, &mesh.navMesh())) {
    Log::Error("navigation: the agent crowd could not be made ({} agents)", capacity_);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = 0;
    return;
  }
  // Fewer velocity samples than Detour's default: plenty for a few dozen characters
  // strolling about, at a fraction of the cost.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  holds_.resize(static_cast<std::size_t>(capacity_));
}

NavCrowd::~NavCrowd() {
  dtFreeCrowd(crowd_);
}

bool NavCrowd::Valid(int id) const {
  return crowd_ && id >= 0 && id < capacity_ && crowd_->getAgent(id) &&
         crowd_->getAgent(id)->active;
}

int NavCrowd::Add(const Vector3& position, const NavCrowdParams& params, bool* full) {
  if (full) *full = false;
  if (!crowd_) return -1;
  dtPolyRef ref = 0;
  Vector3 onMesh;
  if (!mesh_.FindNearest(position, Vector3(NavMeshData::kSnapHalfExtent), ref, onMesh)) return -1;
  const dtCrowdAgentParams p = ToDetour(params);
  const int id = crowd_->addAgent(&onMesh.x, &p);
  if (id < 0) {
    if (full) *full = true;
    return -1;
  }
  holds_[static_cast<std::size_t>(id)] = Hold{};
  return id;
}

void NavCrowd::Remove(int id) {
  if (!Valid(id)) return;
  crowd_->removeAgent(id);
  holds_[static_cast<std::size_t>(id)] = Hold{};
}

void NavCrowd::SetParams(int id, const NavCrowdParams& params) {
  if (!Valid(id)) return;
  const dtCrowdAgentParams p = ToDetour(params);
  crowd_->updateAgentParameters(id, &p);
}

int NavCrowd::Teleport(int id, const Vector3& position, const NavCrowdParams& params) {
  // Re-adding resets everything the crowd knows about the agent (neighbours, corridor,
  // boundary, speed) the way a fresh placement does.
  Remove(id);
  return Add(position, params);
}

NavPathStatus NavCrowd::Plan(int id, const Vector3& destination) {
  if (!Valid(id)) return NavPathStatus::Invalid;
  dtCrowdAgent& ag = *crowd_->getEditableAgent(id);
  dtPolyRef endRef = 0;
  Vector3 end;
  if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.corridor.getFirstPoly() == 0 ||
      !mesh_.FindNearest(destination, Vector3(NavMeshData::kSnapHalfExtent), endRef, end)) {
    return NavPathStatus::Invalid;
  }

  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && !ag.partial &&
      glm::length(end - ToVector(ag.corridor.getTarget())) < kSlideDistance) {
    ag.corridor.moveTargetPosition(&end.x, &mesh_.query(), &mesh_.filter());
    if (glm::length(ToVector(ag.corridor.getTarget()) - end) < kSlideTolerance) {
      ag.targetRef = ag.corridor.getLastPoly();
      dtVcopy(ag.targetPos, ag.corridor.getTarget());
      ag.ncorners = 0;
      return NavPathStatus::Complete;
    }
  }

  std::vector<dtPolyRef> polys;
  Vector3 reached;
  const NavPathStatus status =
      mesh_.FindPath(ag.corridor.getFirstPoly(), ToVector(ag.npos), endRef, end, polys, reached);
  if (status == NavPathStatus::Invalid) return status;
  // What the crowd itself does once a path request completes, minus the queue: the path
  // is known now rather than some frames later.
  ag.corridor.setCorridor(&reached.x, polys.data(), static_cast<int>(polys.size()));
  ag.boundary.reset();
  ag.partial = status == NavPathStatus::Partial;
  ag.targetRef = polys.back();
  dtVcopy(ag.targetPos, &reached.x);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  ag.ncorners = 0;
  return status;
}

void NavCrowd::ClearPath(int id) {
  if (!Valid(id)) return;
  crowd_->resetMoveTarget(id);
  dtCrowdAgent& ag = *crowd_->getEditableAgent(id);
  ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
  ag.partial = false;
  ag.ncorners = 0;
  Halt(ag);
}

void NavCrowd::SetHeld(int id, bool held) {
  if (!Valid(id)) return;
  Hold& hold = holds_[static_cast<std::size_t>(id)];
  if (held && !hold.held) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(id);
    hold.position = ToVector(ag.npos);
    Halt(ag);
  }
  hold.held = held;
}

void NavCrowd::Update(float dt) {
  if (!crowd_ || !(dt > 0)) return;
  crowd_->update(dt, nullptr);
  for (int id = 0; id < capacity_; ++id) {
    const Hold& hold = holds_[static_cast<std::size_t>(id)];
    if (!hold.held || !Valid(id)) continue;
    dtCrowdAgent& ag = *crowd_->getEditableAgent(id);
    // The crowd separates overlapping agents by moving both; a held one goes back.
    if (dtVdistSqr(ag.npos, &hold.position.x) > 1e-10f) {
      ag.corridor.movePosition(&hold.position.x, &mesh_.query(), &mesh_.filter());
      dtVcopy(ag.npos, ag.corridor.getPos());
    }
    Halt(ag);
  }
}

Vector3 NavCrowd::position(int id) const {
  return Valid(id) ? ToVector(crowd_->getAgent(id)->npos) : Vector3(0);
}

Vector3 NavCrowd::velocity(int id) const {
  return Valid(id) ? ToVector(crowd_->getAgent(id)->vel) : Vector3(0);
}

float NavCrowd::RemainingDistance(int id) const {
  if (!Valid(id)) return kInfinity;
  const dtCrowdAgent& ag = *crowd_->getAgent(id);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  const Vector3 from = ToVector(ag.npos);
  const Vector3 to = ToVector(ag.corridor.getTarget());
  std::vector<Vector3> corners;
  if (!mesh_.StraightPath(from, to, ag.corridor.getPath(), ag.corridor.getPathCount(), corners)) {
    return glm::length(to - from);
  }
  return NavPathLength(corners);
}

float NavCrowd::RemainingThroughCorners(int id, bool& reachesEnd) const {
  reachesEnd = false;
  if (!Valid(id)) return kInfinity;
  const dtCrowdAgent& ag = *crowd_->getAgent(id);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  // No corners: either right after planning or standing on the end; ask the full way.
  if (ag.ncorners == 0) {
    reachesEnd = true;
    return RemainingDistance(id);
  }
  float length = 0;
  Vector3 at = ToVector(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vector3 corner = ToVector(&ag.cornerVerts[i * 3]);
    length += glm::length(corner - at);
    at = corner;
  }
  reachesEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  return length;
}

}  // namespace engine
