/*
 * Owns a Detour mesh with its query and answers nearest-point and path questions on it.
 * CalculatePath snaps both ends to polygons, FindPath links them by a corridor of polygons, and
 * StraightPath pulls that corridor tight into corners. Path searches work in the node pool of the
 * one shared query_, so although the methods are const, two searches on the same object must not
 * overlap.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <DetourCommon.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Detour's node pool bounds a search; a single-tile level has a few hundred polygons.
constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightCorners = NavMeshData::kMaxPathPolys;

}  // namespace

// Takes ownership of the mesh straight away: if the query cannot be set up, the destructor frees
// the mesh along with it, so the caller must not free it after a null result.
std::unique_ptr<NavMeshData> NavMeshData::Adopt(dtNavMesh* mesh, int polyCount) {
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->mesh_ = mesh;
  data->polyCount_ = polyCount;
  data->query_ = dtAllocNavMeshQuery();
  if (!data->query_ || dtStatusFailed(data->query_->init(mesh, kQueryNodes))) {
    Log::Error("navigation: the mesh query could not be set up");
    return nullptr;
  }
  return data;
}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                              Vector3& onMesh) const {
  float nearest[3] = {point.x, point.y, point.z};
  ref = 0;
  const dtStatus status =
      query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &ref, nearest);
  // Detour also reports success when the search box holds no polygon, leaving ref at 0, so both
  // are tested.
  if (dtStatusFailed(status) || ref == 0) return false;
  onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit) const {
  // Written as a negation so that NaN is turned away along with negative distances.
  if (!(maxDistance >= 0)) return false;
  dtPolyRef ref = 0;
  Vector3 onMesh;
  if (!FindNearest(point, Vector3(maxDistance), ref, onMesh)) return false;
  // The search is a box; the contract is a sphere.
  if (glm::length(onMesh - point) > maxDistance) return false;
  // With maxDistance 2, a point offset by (1.5, 0, 1.5) is inside the box but 2.12 m away, so it
  // never gets here.
  hit = onMesh;
  return true;
}

NavPathStatus NavMeshData::FindPath(dtPolyRef startRef, const Vector3& start, dtPolyRef endRef,
                                    const Vector3& end, std::vector<dtPolyRef>& polys,
                                    Vector3& reached) const {
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter_,
                                           polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) {
    polys.clear();
    return NavPathStatus::Invalid;
  }
  polys.resize(static_cast<std::size_t>(count));
  // An unreachable end still counts as success in Detour, with the corridor leading to the polygon
  // nearest it, so the last polygon has to be compared with endRef.
  if (polys.back() == endRef && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    reached = end;
    return NavPathStatus::Complete;
  }
  // Brings the end onto the last polygon reached, giving StraightPath a target inside its
  // corridor.
  float closest[3];
  if (dtStatusFailed(query_->closestPointOnPoly(polys.back(), &end.x, closest, nullptr))) {
    polys.clear();
    return NavPathStatus::Invalid;
  }
  reached = Vector3(closest[0], closest[1], closest[2]);
  return NavPathStatus::Partial;
}

bool NavMeshData::StraightPath(const Vector3& start, const Vector3& end, const dtPolyRef* polys,
                               int polyCount, std::vector<Vector3>& corners) const {
  corners.clear();
  if (polyCount <= 0) return false;
  float points[kMaxStraightCorners * 3];
  int count = 0;
  const dtStatus status = query_->findStraightPath(&start.x, &end.x, polys, polyCount, points,
                                                   nullptr, nullptr, &count, kMaxStraightCorners);
  if (dtStatusFailed(status) || count == 0) return false;
  corners.reserve(static_cast<std::size_t>(count));
  // Points are packed as x, y, z triples: corner 2 is read from indices 6, 7 and 8.
  for (int i = 0; i < count; ++i)
    corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return true;
}

NavPathStatus NavMeshData::CalculatePath(const Vector3& from, const Vector3& to,
                                         std::vector<Vector3>& corners) const {
  corners.clear();
  const Vector3 extents(kSnapHalfExtent);
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!FindNearest(from, extents, startRef, start) || !FindNearest(to, extents, endRef, end)) {
    return NavPathStatus::Invalid;
  }
  std::vector<dtPolyRef> polys;
  Vector3 reached;
  const NavPathStatus status = FindPath(startRef, start, endRef, end, polys, reached);
  // Partial carries on from here, so callers must check the status to learn whether the corners
  // reach the end.
  if (status == NavPathStatus::Invalid) return status;
  if (!StraightPath(start, reached, polys.data(), static_cast<int>(polys.size()), corners)) {
    return NavPathStatus::Invalid;
  }
  return status;
}

float NavPathLength(const std::vector<Vector3>& corners) {
  float length = 0;
  // Starts at the second corner, so an empty or single-corner path measures 0; (0,0,0), (3,0,0),
  // (3,0,4) gives 3 + 4 = 7.
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

}  // namespace engine
