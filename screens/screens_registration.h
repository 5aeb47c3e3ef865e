// The screens' component types, registered by name so the shell template and the screen
// templates ("Popups/...") can make them. Idempotent; call it after RegisterGameComponents
// and before a template with screens is made (the boot does so before building the shell).
#pragma once

namespace game {

void RegisterScreenComponents();

}  // namespace game
