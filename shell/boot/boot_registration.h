// The boot's component types, registered by name so the loading scene can make them.
#pragma once

namespace game {

// MainController, LoadingController, FadeController, CanvasMatch and the screens (the loading
// scene carries the age prompt). Once per process, after the game's own components
// (RegisterGameComponents).
void RegisterBootComponents();

}  // namespace game
