#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/gtc/matrix_access.hpp>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {
namespace {

// Every walkable polygon gets this flag; the default query filter accepts it.
constexpr unsigned short kWalkFlag = 1;
// Beyond this many voxel columns the cell size is widened, so a huge ground cannot exhaust
// memory or stall a frame.
constexpr long long kMaxColumns = 2'000'000;
constexpr int kMaxVertsPerPoly = 6;

class LogContext final : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string_view text(msg, static_cast<std::size_t>(std::max(0, len)));
    if (category == RC_LOG_ERROR) {
      Log::Error("navigation build: {}", text);
    } else if (category == RC_LOG_WARNING) {
      Log::Warning("navigation build: {}", text);
    }
  }
};

template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

using Heightfield = RcPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RcPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RcPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// A box as corner 0 plus three edges, with the inverse of the edge matrix: box coordinates
// (u, v, w) in [0, 1]^3 of a point p are inverse * (p - origin).
struct BoxFrame {
  Vector3 origin{0};
  glm::mat3 inverse{1};
};

// False for a box without volume along two or more axes (nothing to stand on).
bool MakeFrame(const NavBox& box, BoxFrame& frame) {
  Vector3 edges[3] = {box[1] - box[0], box[2] - box[0], box[4] - box[0]};
  int flat = -1;
  for (int i = 0; i < 3; ++i) {
    if (glm::length(edges[i]) < 1e-5f) {
      if (flat >= 0) return false;
      flat = i;
    }
  }
  // A flat box (a floor plate) gets a hair of thickness so its inside is defined.
  if (flat >= 0) {
    const Vector3 normal = glm::cross(edges[(flat + 1) % 3], edges[(flat + 2) % 3]);
    if (glm::length(normal) < 1e-10f) return false;
    edges[flat] = glm::normalize(normal) * 1e-3f;
  }
  const glm::mat3 m(edges[0], edges[1], edges[2]);
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  frame.origin = box[0];
  frame.inverse = glm::inverse(m);
  return true;
}

// Fills the heightfield with the box's solid: each voxel column whose centre line passes
// through the box gets one span from where the line enters to where it leaves. The span
// is walkable when the face the line leaves through (the top) is flat enough. Far cheaper
// than rasterising the box's triangles, whose cost grows with every cell they cover.
bool AddSolidBox(rcContext& ctx, const NavBox& box, float walkableCos, int mergeThreshold,
                 rcHeightfield& hf) {
  BoxFrame frame;
  if (!MakeFrame(box, frame)) return true;
  // Box coordinates change along a vertical line by the inverse's y column.
  const Vector3 perY = frame.inverse[1];
  Vector3 low = box[0], high = box[0];
  for (const Vector3& c : box) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  const float ics = 1.f / hf.cs, ich = 1.f / hf.ch;
  const int x0 = std::max(0, static_cast<int>(std::floor((low.x - hf.bmin[0]) * ics)));
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((high.x - hf.bmin[0]) * ics)));
  const int z0 = std::max(0, static_cast<int>(std::floor((low.z - hf.bmin[2]) * ics)));
  const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((high.z - hf.bmin[2]) * ics)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const Vector3 centre(hf.bmin[0] + (x + 0.5f) * hf.cs, 0, hf.bmin[2] + (z + 0.5f) * hf.cs);
      // Box coordinates of the line's point at y = 0; the line is at + y * perY.
      const Vector3 at = frame.inverse * (centre - frame.origin);
      float enter = -std::numeric_limits<float>::infinity();
      float leave = std::numeric_limits<float>::infinity();
      int top = -1;
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        if (std::abs(perY[i]) < 1e-9f) {
          inside = at[i] >= 0 && at[i] <= 1;
          continue;
        }
        float a = (0 - at[i]) / perY[i], b = (1 - at[i]) / perY[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        if (b < leave) {
          leave = b;
          top = i;
        }
      }
      if (!inside || top < 0 || enter > leave) continue;
      if (leave < hf.bmin[1] || enter > hf.bmax[1]) continue;
      // The top face's outward normal is ± the gradient of its box coordinate.
      const Vector3 gradient = glm::row(frame.inverse, top);
      const float upness = std::abs(gradient.y) / glm::length(gradient);
      const unsigned char area = upness >= walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
      const int smin = std::clamp(static_cast<int>(std::floor((enter - hf.bmin[1]) * ich)), 0,
                                  RC_SPAN_MAX_HEIGHT);
      const int smax = std::clamp(static_cast<int>(std::ceil((leave - hf.bmin[1]) * ich)), smin + 1,
                                  RC_SPAN_MAX_HEIGHT);
      if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                     static_cast<unsigned short>(smax), area, mergeThreshold)) {
        return false;
      }
    }
  }
  return true;
}

// The box's outline seen from above (its convex hull on the ground plane), for carving.
std::vector<float> Footprint(const NavBox& box) {
  std::vector<Vector2> pts;
  for (const Vector3& c : box) pts.emplace_back(c.x, c.z);
  std::sort(pts.begin(), pts.end(), [](const Vector2& p, const Vector2& q) {
    return p.x < q.x || (p.x == q.x && p.y < q.y);
  });
  const auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vector2> hull(pts.size() * 2);
  std::size_t k = 0;
  for (const Vector2& p : pts) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  for (const Vector2& p : hull) out.insert(out.end(), {p.x, 0.f, p.y});
  return out;
}

std::unique_ptr<NavMeshData> BuildOrThrow(const NavGeometry& geometry,
                                          const NavBuildSettings& settings) {
  rcConfig cfg{};
  cfg.cs = std::max(settings.cellSize, 0.01f);
  cfg.ch = std::max(settings.cellHeight, 0.01f);
  Vector3 low = geometry.walkables.front()[0], high = low;
  for (const NavBox& box : geometry.walkables) {
    for (const Vector3& c : box) {
      low = glm::min(low, c);
      high = glm::max(high, c);
    }
  }
  rcVcopy(cfg.bmin, &low.x);
  rcVcopy(cfg.bmax, &high.x);
  cfg.bmax[1] += std::max(settings.agentHeight, cfg.ch);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  const long long columns = static_cast<long long>(cfg.width) * cfg.height;
  if (columns > kMaxColumns) {
    const float widen = std::sqrt(static_cast<float>(columns) / kMaxColumns);
    Log::Warning("navigation: the walkable area is large for a {} m cell; building with {} m",
                 cfg.cs, cfg.cs * widen);
    cfg.cs *= widen;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  }
  cfg.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.f, 89.f);
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
  // Well under a cell: contour simplification cuts corners by up to this much, and
  // every bit it cuts comes out of the agents' clearance.
  cfg.maxSimplificationError = 0.7f;
  cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  LogContext ctx;
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    Log::Error("navigation: the voxel grid could not be made ({} x {})", cfg.width, cfg.height);
    return nullptr;
  }
  const float walkableCos = std::cos(cfg.walkableSlopeAngle * math::kDeg2Rad);
  for (const NavBox& box : geometry.walkables) {
    if (!AddSolidBox(ctx, box, walkableCos, cfg.walkableClimb, *solid)) return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return nullptr;
  }
  solid.reset();
  // Obstacles block a floor whenever they reach into the space an agent standing on it
  // fills; carving before the erosion keeps the agent radius clear around them too.
  for (const NavBox& box : geometry.obstacles) {
    float low = box[0].y, high = box[0].y;
    for (const Vector3& c : box) {
      low = std::min(low, c.y);
      high = std::max(high, c.y);
    }
    const std::vector<float> outline = Footprint(box);
    if (outline.size() < 9) continue;
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3),
                         low - settings.agentHeight, high, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  // Layer partitioning: about as clean as watershed for a level of open ground and a few
  // boxes, at a fraction of its cost (watershed floods the open ground level by level).
  if (!rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea)) return nullptr;

  ContourSet contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return nullptr;
  }
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return nullptr;
  }
  if (polys->npolys == 0) {
    Log::Warning("navigation: no walkable area is left once the agent radius is kept clear");
    return nullptr;
  }
  if (polys->nverts >= 0xffff) {
    Log::Error("navigation: the mesh has too many vertices ({}); use a larger cell size",
               polys->nverts);
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Log::Error("navigation: Detour refused the polygon mesh");
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    Log::Error("navigation: the Detour mesh could not be made");
    return nullptr;
  }
  return NavMeshData::Adopt(mesh, polys->npolys);
}

}  // namespace

NavBox NavBoxCorners(const Transform& transform, const Vector3& center, const Vector3& size) {
  const Matrix4 toWorld = transform.localToWorldMatrix();
  NavBox box;
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    box[static_cast<std::size_t>(i)] = Vector3(toWorld * Vector4(center + sign * size * 0.5f, 1.f));
  }
  return box;
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                   const NavBuildSettings& settings) {
  if (geometry.walkables.empty()) return nullptr;
  try {
    return BuildOrThrow(geometry, settings);
  } catch (const std::exception& e) {
    Log::Error("navigation: building the mesh failed: {}", e.what());
  } catch (...) {
    Log::Error("navigation: building the mesh failed");
  }
  return nullptr;
}

}  // namespace engine
