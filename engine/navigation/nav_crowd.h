// NavCrowd: the Detour crowd that moves agents over one NavMeshData: steering along each
// agent's corridor, avoidance between agents, and movement kept on the mesh. Paths are
// planned synchronously (Plan) and handed to the crowd, so a path is known the moment it is
// asked for. Ids are crowd slots; one dies with Remove, and Teleport may hand out another.
// Lives no longer than the mesh it was made for. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_path_status.h"

class dtCrowd;

namespace engine {

class NavMeshData;

struct NavCrowdParams {
  float radius = 0.3f;        // metres, for spacing agents apart
  float height = 1.8f;        // metres
  float maxSpeed = 3.5f;      // metres per second
  float maxAcceleration = 8;  // metres per second squared
};

class NavCrowd {
 public:
  NavCrowd(const NavMeshData& mesh, int capacity);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  bool ok() const { return crowd_ != nullptr; }
  int capacity() const { return capacity_; }

  // A new agent on the mesh point nearest `position` (within NavMeshData::kSnapHalfExtent);
  // -1 when no point is that near or the crowd is full (`full` tells which).
  int Add(const Vector3& position, const NavCrowdParams& params, bool* full = nullptr);
  void Remove(int id);
  void SetParams(int id, const NavCrowdParams& params);
  // Moves the agent to the mesh point nearest `position`, dropping its path and speed.
  // Returns its id from now on, or -1 (agent removed) when `position` is off the mesh.
  int Teleport(int id, const Vector3& position, const NavCrowdParams& params);

  // Plans from where the agent stands to `destination` and makes that its path. Invalid
  // (and the agent keeps its old path) when the destination is not near the mesh.
  NavPathStatus Plan(int id, const Vector3& destination);
  void ClearPath(int id);
  // A held agent stays exactly where it is (other agents are not allowed to push it) and
  // keeps its path; releasing it lets it walk on.
  void SetHeld(int id, bool held);

  // Moves every agent by `dt` seconds (> 0).
  void Update(float dt);

  Vector3 position(int id) const;
  Vector3 velocity(int id) const;
  // Metres left along the path, through every corner; infinity without a path.
  float RemainingDistance(int id) const;
  // Metres through the few corners the crowd steers by, cheaper than RemainingDistance;
  // `reachesEnd` tells whether they run all the way to the path's end (the figure is then
  // the whole remaining distance, else a lower bound).
  float RemainingThroughCorners(int id, bool& reachesEnd) const;

 private:
  struct Hold {
    bool held = false;
    Vector3 position{0};
  };
  bool Valid(int id) const;

  const NavMeshData& mesh_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<Hold> holds_;
};

}  // namespace engine
