// Rigidbody: makes its object a moving body. Dynamic bodies fall under gravity, collide and
// are moved by forces; the transform follows the body after every physics step. Kinematic
// bodies follow their transform instead (and push dynamic bodies aside). Moving a dynamic
// body's transform from game code teleports the body, keeping its velocity. Its colliders are
// those on its object and on children that have no Rigidbody of their own; a body without
// colliders still moves but touches nothing.
//
// Fields are read when a physics step (or a call below) needs them; set isKinematic and then
// call SetVelocity / AddForce in the same frame and the switch applies first.
// Units: metres, seconds, kilograms, radians; vectors in world space.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsSystem;

namespace detail {
struct BodyState;
class BulletWorld;
}  // namespace detail

enum class ForceMode {
  Force = 0,           // newtons, spread over the next physics step
  Impulse = 1,         // newton-seconds, at once
  VelocityChange = 2,  // metres per second, at once, whatever the mass
  Acceleration = 5,    // metres per second squared over the next step, whatever the mass
};

class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;
  std::string_view TypeName() const override { return "Rigidbody"; }

  float mass = 1;             // kilograms; values below 1e-7 count as 1e-7
  float drag = 0;             // the velocity loses drag * dt of itself per step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;     // forces and contacts do not turn the body
  float maxAngularVelocity = 7.f;  // radians per second

  // While the component is switched off, velocities are kept here and forces are dropped.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second about the world axes
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps (is not simulated) until something wakes it: a force, a
  // velocity, a teleport or a collision.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Fields(F& f) {
    f("mass", &Rigidbody::mass)("drag", &Rigidbody::drag)("angularDrag", &Rigidbody::angularDrag)(
        "useGravity", &Rigidbody::useGravity)("isKinematic", &Rigidbody::isKinematic)(
        "freezeRotation", &Rigidbody::freezeRotation)("maxAngularVelocity",
                                                      &Rigidbody::maxAngularVelocity);
  }

 private:
  friend class detail::BulletWorld;
  // The Bullet body, brought up to date with the fields; null while switched off.
  detail::BodyState* Prepared() const;

  PhysicsSystem* system_ = nullptr;  // set while registered; systems outlive components
  std::unique_ptr<detail::BodyState> state_;
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
};

}  // namespace engine
