/*
 * Joins the Bullet world and the trigger tracker into one system per world. A fixed step
 * simulates, collects the touching pairs, reduces them to the contacts that just began and then
 * runs the callbacks. Queries and settings go straight to the Bullet world.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/bullet_world.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : bullet_(std::make_unique<detail::BulletWorld>()) {}

// Defined here because the unique_ptr needs the complete BulletWorld type to delete it, and the
// header only declares it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
  bullet_->Step(dt, touching_);
  // Game callbacks run only after Step has returned, so what they create or destroy cannot disturb
  // a simulation in progress.
  TriggerTracker::Deliver(triggers_.Update(touching_));
  // Drops the raw collider pointers but keeps the vector's capacity for the next step.
  touching_.clear();
}

Vector3 PhysicsSystem::gravity() const {
  return bullet_->gravity();
}
void PhysicsSystem::SetGravity(const Vector3& gravity) {
  bullet_->SetGravity(gravity);
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, int layerMask, bool hitTriggers) {
  const std::vector<RaycastHit> hits =
      bullet_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, true);
  if (hits.empty()) return false;
  // Written only on a hit; a miss leaves the caller's `hit` as it was.
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, int layerMask,
                                                  bool hitTriggers) {
  return bullet_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, false);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  bullet_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  return bullet_->GetIgnoreLayerCollision(a, b);
}

void PhysicsSystem::SyncTransforms() {
  bullet_->Sync();
}
bool PhysicsSystem::autoSyncTransforms() const {
  return bullet_->autoSyncTransforms;
}
void PhysicsSystem::SetAutoSyncTransforms(bool on) {
  bullet_->autoSyncTransforms = on;
}

std::size_t PhysicsSystem::bodyCount() const {
  return bullet_->bodyCount();
}
std::size_t PhysicsSystem::colliderCount() const {
  return bullet_->colliderCount();
}

}  // namespace engine
