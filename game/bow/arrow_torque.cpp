/*
 * Applies two torques per physics step to a non-kinematic body: one along the cross product of
 * nose and heading, one against the part of the spin that lies off the arrow's axis.
 */
#include "game/bow/arrow_torque.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

void ArrowTorque::FixedUpdate() {
  engine::Rigidbody* body = rb.get();
  if (!body || body->isKinematic) return;
  const engine::Vector3 forward = transform().forward();
  const engine::Vector3 velocity = body->velocity();
  const float speed = glm::length(velocity);
  // A zero heading makes the cross product zero, which also avoids dividing by a vanishing speed.
  const engine::Vector3 heading = speed > kMinSpeed ? velocity / speed : engine::Vector3(0);
  body->AddTorque(glm::cross(forward, heading) * speed * VelocityMult);

  const engine::Vector3 spin = body->angularVelocity();
  const float length2 = glm::dot(forward, forward);
  const engine::Vector3 alongAxis =
      length2 > 0 ? forward * (glm::dot(spin, forward) / length2) : engine::Vector3(0);
  body->AddTorque((alongAxis - spin) * speed * AngularVelocityMult);
}

}  // namespace game
