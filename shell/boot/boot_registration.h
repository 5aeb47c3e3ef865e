// The boot's component types, registered by name so the loading scene can make them.
#pragma once

namespace game {

// MainController, LoadingController, FadeController, CanvasMatch. Once per process, after
// the game's own components (RegisterGameComponents).
void RegisterBootComponents();

}  // namespace game
