/*
 * Registers the rigid body and the three collider types by name; scene files refer to these
 * strings, so changing one breaks the scenes that use it.
 */
#include "engine/physics/physics_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
