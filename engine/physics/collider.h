// Collider: the base of the box, sphere and capsule colliders. A collider takes part in the
// physics while it is active and enabled: it belongs to the nearest Rigidbody on its object or
// a parent, or is static when there is none (the game may still move a static collider; it
// follows its transform at every physics step). A trigger collider only reports the colliders
// it starts touching (OnTriggerEnter on the behaviours of both objects); a solid one collides.
// Sizes scale with the transform's lossyScale, read again whenever it changes.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

namespace detail {
struct ColliderState;
class BulletWorld;
}  // namespace detail

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Read at every physics step; a change takes effect at the next step (or query).
  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // in the object's local space, before scale

  // The body this collider moves with, or null while it is static or switched off.
  Rigidbody* attachedRigidbody() const;

  // The solid this collider stands for, in its object's frame, for the object's `lossyScale`.
  virtual ColliderShape Shape(const Vector3& lossyScale) const = 0;

  void OnEnable() final;
  void OnDisable() final;

  template <class F>
  static void Fields(F& f) {
    f("isTrigger", &Collider::isTrigger)("center", &Collider::center);
  }

 protected:
  Collider();

 private:
  friend class detail::BulletWorld;
  PhysicsSystem* system_ = nullptr;  // set while registered; systems outlive components
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
