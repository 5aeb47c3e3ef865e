// Internal to engine/physics: the Bullet dynamics world behind a PhysicsSystem. It keeps the
// registered components, mirrors them into Bullet (shapes, masses, poses, settings) at each
// step or query that needs it, steps the simulation and reports the collider pairs that touch.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/bullet_state.h"
#include "engine/physics/physics.h"

namespace engine::detail {

using TouchingPair = std::pair<Collider*, Collider*>;

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Components join while active and enabled; they leave before they are destroyed.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);

  // The body with its fields, colliders and pose applied, for velocity and force calls.
  BodyState& Prepare(Rigidbody& body);
  // Brings Bullet up to date with every component and transform.
  void Sync();

  // One simulation step of `dt` seconds; `touching` receives the collider pairs that touch
  // after it where one side is a trigger (pointers valid until components change).
  void Step(float dt, std::vector<TouchingPair>& touching);

  // Hits along the ray, nearest first; only the nearest when `nearestOnly`.
  std::vector<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance, int layerMask, bool hitTriggers,
                                  bool nearestOnly);

  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }
  bool autoSyncTransforms = false;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool ShouldPair(const ObjectTag& a, const ObjectTag& b) const;

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  struct PairFilter final : btOverlapFilterCallback {
    const BulletWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  Rigidbody* FindBody(const Collider& collider) const;
  Rigidbody* BodyOf(Collider& collider);
  // Tells Bullet an object's pose changed. Objects awake are refreshed by Bullet's own step
  // (and before ray casts), so only sleeping ones are refreshed here.
  void PoseChanged(btCollisionObject& object);
  void SyncCollider(Collider& collider);
  void Bind(Collider& collider, Rigidbody* body, bool trigger);
  void Unbind(Collider& collider);
  void UpdateRelativePose(Collider& collider);
  void SyncStandalonePose(Collider& collider);
  void SyncBody(Rigidbody& body);
  void ApplySettings(Rigidbody& body);
  void ApplyMass(BodyState& state, float mass);
  void Rebuild(Rigidbody& body);
  void SyncBodyPose(Rigidbody& body);
  void TakeOut(BodyState& state);
  void Detach(BodyState& state);
  void CollectContacts(std::vector<TouchingPair>& touching);
  Collider* ColliderOf(const ObjectTag& tag, int childIndex) const;
  void RefreshAllPairs();

  // Bullet's parts, in construction order.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  PairFilter filter_;

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  bool structureDirty_ = false;      // something joined or left since the last Sync
  std::uint64_t bodiesVersion_ = 1;  // moves on when a body joins or leaves
  bool aabbsStale_ = false;          // bodies moved in a step since bounds were last updated
  // Raycast's scratch list, kept so that casting does not allocate.
  std::vector<const btCollisionObject*> rayFound_;

  Vector3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> ignoredLayers_{};  // bit b of entry a: layers a and b ignore
};

}  // namespace engine::detail
