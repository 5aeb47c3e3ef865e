/*
 * Passes each static call on to the PhysicsSystem of the current world and keeps no state of its
 * own. Gravity, layer rules and the sync setting therefore belong to a world, not to the process.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Looked up on every call instead of cached, so that a change of current world takes effect at the
// next call. The first use in a world also creates its system.
PhysicsSystem& System() {
  return World::Current().GetSystem<PhysicsSystem>();
}

}  // namespace

Vector3 Physics::gravity() {
  return System().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
  System().SetGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, bool hitTriggers) {
  return System().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, bool hitTriggers) {
  // Scratch result: the yes-or-no form runs the same search and drops the details.
  RaycastHit hit;
  return System().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, bool hitTriggers) {
  return System().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  System().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return System().GetIgnoreLayerCollision(a, b);
}

void Physics::SyncTransforms() {
  System().SyncTransforms();
}
bool Physics::autoSyncTransforms() {
  return System().autoSyncTransforms();
}
void Physics::SetAutoSyncTransforms(bool on) {
  System().SetAutoSyncTransforms(on);
}

}  // namespace engine
