/*
 * Answers each query by looking up the current world's mesh afresh and forwarding to it, so no
 * mesh pointer is kept between calls.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/navigation_system.h"

namespace engine {
namespace {

const NavMeshData* CurrentMesh() {
  World* world = World::TryCurrent();
  return world ? world->GetSystem<NavigationSystem>().mesh() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) {
  const NavMeshData* mesh = CurrentMesh();
  return mesh && mesh->SamplePosition(position, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  // Cleared before the lookup: without a mesh nothing below runs, and the caller would keep
  // corners from an earlier call.
  corners.clear();
  const NavMeshData* mesh = CurrentMesh();
  return mesh && mesh->CalculatePath(from, to, corners) == NavPathStatus::Complete;
}

}  // namespace engine
