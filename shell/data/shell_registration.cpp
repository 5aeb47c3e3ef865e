/*
 * Registers the two shell components, each under the same text its TypeName() returns, so both
 * spellings must change together.
 */
#include "shell/data/shell_registration.h"

#include "engine/assets/component_registry.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_cash.h"

namespace game {

void RegisterShellComponents() {
  engine::ComponentRegistry::Register<SoundController>("SoundController");
  engine::ComponentRegistry::Register<UserCash>("UserCash");
}

}  // namespace game
