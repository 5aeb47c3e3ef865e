/*
 * Carries velocity, force and sleep calls over to a Bullet body that the component owns for its
 * whole life. OnEnable and OnDisable only add that body to the world and remove it, so velocities
 * can be read and set while it is switched off. Calls go through Prepared() first, so that changed
 * fields reach the body before it is used.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_system.h"

namespace engine {

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
  // OnDisable clears `system_`, so this removes only a body that is still registered.
  if (system_) system_->bullet().Remove(*this);
}

void Rigidbody::OnEnable() {
  system_ = &gameObject().world().GetSystem<PhysicsSystem>();
  system_->bullet().Add(*this);
}

void Rigidbody::OnDisable() {
  if (!system_) return;
  system_->bullet().Remove(*this);
  system_ = nullptr;
}

// The cast is needed because even a read, such as velocity(), may first have to update the body.
detail::BodyState* Rigidbody::Prepared() const {
  if (!system_) return nullptr;
  return &system_->bullet().Prepare(const_cast<Rigidbody&>(*this));
}

Vector3 Rigidbody::velocity() const {
  Prepared();
  return detail::ToGlm(state_->body.getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
  detail::BodyState* s = Prepared();
  // Written through `state_`, not `s`, so the value is kept while the component is switched off;
  // only a registered body is woken.
  state_->body.setLinearVelocity(detail::ToBt(v));
  if (s) s->body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  Prepared();
  return detail::ToGlm(state_->body.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  detail::BodyState* s = Prepared();
  state_->body.setAngularVelocity(detail::ToBt(freezeRotation ? Vector3(0) : w));
  if (s) s->body.activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  detail::BodyState* s = Prepared();
  if (!s || s->kinematic) return;
  btRigidBody& body = s->body;
  const btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies forces by the inverse mass, so dividing by it first cancels the mass:
      // for 2 kg and 3 m/s², 3 / 0.5 = 6 N.
      body.applyCentralForce(f / body.getInvMass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + f);
      break;
  }
  // Bullet does not move a sleeping body, so without this the push would have no effect until
  // something else woke it.
  body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  detail::BodyState* s = Prepared();
  if (!s || s->kinematic) return;
  btRigidBody& body = s->body;
  const btVector3 t = detail::ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

bool Rigidbody::IsSleeping() const {
  const detail::BodyState* s = Prepared();
  return s && !s->kinematic && !s->body.isActive();
}

void Rigidbody::WakeUp() {
  if (detail::BodyState* s = Prepared()) s->body.activate(true);
}

}  // namespace engine
