/*
 * Registers five component types by name, each under the string its TypeName returns. A new bow
 * component needs its own line here before it can be created by name.
 */
#include "game/bow/bow_registration.h"

#include "engine/assets/component_registry.h"
#include "game/bow/arrow.h"
#include "game/bow/arrow_torque.h"
#include "game/bow/bow.h"
#include "game/bow/bow_string.h"
#include "game/bow/button_select_emoji.h"

namespace game {

void RegisterBowComponents() {
  engine::ComponentRegistry::Register<Bow>("Bow");
  engine::ComponentRegistry::Register<BowString>(BowString::kTypeName);
  engine::ComponentRegistry::Register<Arrow>("Arrow");
  engine::ComponentRegistry::Register<ArrowTorque>("ArrowTorque");
  engine::ComponentRegistry::Register<ButtonSelectEmoji>("ButtonSelectEmoji");
}

}  // namespace game
