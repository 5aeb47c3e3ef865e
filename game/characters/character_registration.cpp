/*
 * Ties each character component type to the name it is registered under.
 */
#include "game/characters/character_registration.h"

#include "engine/assets/component_registry.h"
#include "game/characters/action_puke.h"
#include "game/characters/bobbing.h"
#include "game/characters/character_arrow_controller.h"
#include "game/characters/character_event.h"
#include "game/characters/plane.h"

namespace game {

void RegisterCharacterComponents() {
  engine::ComponentRegistry::Register<CharacterArrowController>("CharacterArrowController");
  engine::ComponentRegistry::Register<CharacterEvent>("CharacterEvent");
  engine::ComponentRegistry::Register<ActionPuke>("ActionPuke");
  engine::ComponentRegistry::Register<Plane>("Plane");
  // This name comes from the class's own constant; the others are literals here, so changing one
  // breaks scene files that use it.
  engine::ComponentRegistry::Register<Bobbing>(Bobbing::kTypeName);
}

}  // namespace game
