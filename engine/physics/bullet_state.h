// Internal to engine/physics: the Bullet objects behind the physics components and the
// conversions between our math types and Bullet's. Only engine/physics sources include it,
// so game code never sees Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class BulletWorld;

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// What a Bullet collision object stands for; set as its user pointer.
struct ObjectTag {
  Collider* collider = nullptr;  // the collider of a standalone object; null for a body
  Rigidbody* body = nullptr;     // the body the object moves with, if any
  int layer = 0;
  bool trigger = false;
  bool solid = true;     // false for a body without solid colliders: it touches nothing
  bool dynamic = false;  // a body that is not kinematic
};

// A collider is either part of its body's Bullet shape (a solid collider of a Rigidbody) or
// a standalone Bullet object: a static collider, or a trigger (which must not push, so it
// cannot share the body's shape and follows the body's transform instead).
struct ColliderState {
  enum class Mode { Unbound, Standalone, InBody };

  BulletWorld* world = nullptr;    // set while registered
  std::size_t slot = 0;            // index in the world's collider list
  Transform* transform = nullptr;  // the collider's own, set while registered
  Mode mode = Mode::Unbound;
  Rigidbody* body = nullptr;  // the attached body while bound

  ColliderShape built;  // what `shape` was made from
  std::unique_ptr<btCollisionShape> shape;
  bool builtTrigger = false;

  btCollisionObject object;  // standalone mode only
  ObjectTag tag;
  bool inWorld = false;

  // Pose last given to the standalone object (the transform's world values), and the
  // transforms' change stamp as of reading it: until the transform changes, it holds.
  Vector3 lastPosition{0, 0, 0};
  Quaternion lastRotation{1, 0, 0, 0};
  std::uint64_t poseStamp = 0;
  bool posed = false;

  // The body found up the tree, as of the lineage and body-list versions it was found at.
  Rigidbody* foundBody = nullptr;
  std::uint64_t foundAtLineage = 0;
  std::uint64_t foundAtBodies = 0;
  bool found = false;

  // The collider's object frame in its body's object frame (identity on the body's object).
  Vector3 relPosition{0, 0, 0};
  Quaternion relRotation{1, 0, 0, 0};
};

struct SolidChild {
  Collider* collider = nullptr;
  btTransform local;  // the shape's centre in the body frame
};

struct BodyState {
  BodyState();
  BodyState(const BodyState&) = delete;
  BodyState& operator=(const BodyState&) = delete;

  BulletWorld* world = nullptr;    // set while registered
  std::size_t slot = 0;            // index in the world's body list
  Transform* transform = nullptr;  // the body's own, set while registered

  btEmptyShape empty;  // the shape while the body has no solid collider
  std::unique_ptr<btCompoundShape> compound;
  btRigidBody body;
  ObjectTag tag;
  bool inWorld = false;

  std::vector<Collider*> colliders;  // attached, solid and trigger: they share the mass
  std::vector<SolidChild> solids;    // in the order of the compound's children
  // The body frame (centre of mass, principal axes) in the object frame, its inverse, and
  // whether it is the object frame itself (then poses need no conversion).
  btTransform centerOfMass = btTransform::getIdentity();
  btTransform centerOfMassInverse = btTransform::getIdentity();
  bool centerOfMassIsIdentity = true;
  btVector3 unitInertia{0.1f, 0.1f, 0.1f};  // for a mass of 1 kg
  bool dirty = true;                        // colliders changed: rebuild shape and mass

  // Settings as last applied to Bullet.
  bool configured = false;
  bool kinematic = false;
  float mass = 1;
  bool freezeRotation = false;

  // Transform values last written to or read from the transform, and the transforms'
  // change stamp as of then.
  Vector3 lastPosition{0, 0, 0};
  Quaternion lastRotation{1, 0, 0, 0};
  std::uint64_t poseStamp = 0;
  bool posed = false;

  // Gravity is given in two half kicks around each free-flight step, so free flight follows
  // the closed-form parabola; a body in contact gets the whole kick before the step.
  bool halfKickNext = true;
  bool kickedHalf = false;
  bool inContact = false;
};

}  // namespace engine::detail
