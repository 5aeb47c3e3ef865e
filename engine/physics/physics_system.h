// PhysicsSystem: the world's rigid-body physics over Bullet. Made on first use through
// World::GetSystem<PhysicsSystem>() (the components do it); it steps the simulation at each
// fixed step (0.02 s of game time) and then raises OnTriggerEnter for contacts that began.
// Game code mostly goes through Physics (queries, gravity) and the components.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/trigger_tracker.h"

namespace engine {

namespace detail {
class BulletWorld;
}

class PhysicsSystem final : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  void FixedStep(float dt) override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance = Physics::kInfinity, int layerMask = LayerMask::kEverything,
               bool hitTriggers = false);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = Physics::kInfinity,
                                     int layerMask = LayerMask::kEverything,
                                     bool hitTriggers = false);

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  void SyncTransforms();
  bool autoSyncTransforms() const;
  void SetAutoSyncTransforms(bool on);

  // Registered (active and enabled) components.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  detail::BulletWorld& bullet() { return *bullet_; }

  std::unique_ptr<detail::BulletWorld> bullet_;
  TriggerTracker triggers_;
  std::vector<std::pair<Collider*, Collider*>> touching_;  // reused between steps
};

}  // namespace engine
