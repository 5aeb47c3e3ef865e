// A built navigation mesh (one Detour tile) with the query object and filter that plan on
// it. Made by NavMeshBuilder, owned by the NavigationSystem; polygon refs from it are valid
// only while it lives, so anything holding refs (the crowd) must go first. Main thread only:
// the query object keeps search state between calls.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_path_status.h"

namespace engine {

class NavMeshData {
 public:
  // Most polygons a planned path holds; the crowd's corridors hold as many.
  static constexpr int kMaxPathPolys = 256;
  // How far (metres, per axis) from the mesh an agent or destination may be and still be
  // placed on it.
  static constexpr float kSnapHalfExtent = 2.f;

  // Takes ownership of `mesh`; null when the query cannot be made (logged).
  static std::unique_ptr<NavMeshData> Adopt(dtNavMesh* mesh, int polyCount);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh& navMesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }
  int polyCount() const { return polyCount_; }

  // The polygon nearest `point` within `halfExtents` and the closest point on it.
  bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                   Vector3& onMesh) const;
  // The closest point on the mesh no farther than `maxDistance` (metres) from `point`.
  bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit) const;
  // Polygons from `startRef` towards `endRef`; `reached` is where the path ends: `end`, or
  // for a partial path the point nearest it on the last reachable polygon.
  NavPathStatus FindPath(dtPolyRef startRef, const Vector3& start, dtPolyRef endRef,
                         const Vector3& end, std::vector<dtPolyRef>& polys, Vector3& reached) const;
  // The corners of the shortest way through `polys` from `start` to `end`, both included.
  bool StraightPath(const Vector3& start, const Vector3& end, const dtPolyRef* polys, int polyCount,
                    std::vector<Vector3>& corners) const;
  // Both ends are snapped within kSnapHalfExtent; `corners` gets whatever path was found.
  NavPathStatus CalculatePath(const Vector3& from, const Vector3& to,
                              std::vector<Vector3>& corners) const;

 private:
  NavMeshData() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  int polyCount_ = 0;
};

// The length of a polyline, metres.
float NavPathLength(const std::vector<Vector3>& corners);

}  // namespace engine
