/*
 * Registers Animator under the name that scene files use to create it.
 */
#include "engine/animation/animation_registration.h"

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"

namespace engine {

void RegisterAnimationComponents() {
  ComponentRegistry::Register<Animator>("Animator");
}

}  // namespace engine
