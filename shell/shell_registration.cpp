/*
 * Enters the sound controller and the cash counter in the engine's component registry, each under
 * its class name.
 */
#include "shell/shell_registration.h"

#include "engine/assets/component_registry.h"
#include "shell/sound_controller.h"
#include "shell/user_cash.h"

namespace game {

void RegisterShellComponents() {
  engine::ComponentRegistry::Register<SoundController>("SoundController");
  engine::ComponentRegistry::Register<UserCash>("UserCash");
}

}  // namespace game
