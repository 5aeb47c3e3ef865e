// LoadingHooks: what a screen may ask of the loading screen, which is built above the
// screens and so cannot be named by them. The loading screen fills it when it wakes; a
// world without one (a test of a single screen) has empty hooks.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace game {

struct LoadingHooks final : engine::WorldSystem {
  // Completes the loading: the menu and the level scene (the loading screen's
  // ActionActiveScene). Safe to call more than once.
  std::function<void()> actionActiveScene;

  // The hooks of the current world, or null when nobody filled them.
  static LoadingHooks* Find() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->FindSystem<LoadingHooks>() : nullptr;
  }
};

}  // namespace game
