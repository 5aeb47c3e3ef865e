// What the rate prompt needs from the game, filled by the game's side at boot: the player's
// played-level count, stored with a rating. One per run (a world system), so a new run
// starts with none.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace KobuToolKit {

struct RateGameHooks final : engine::WorldSystem {
  // The player's played-level count; none: a rating stores 0.
  std::function<int()> playedLevelCount;

  // The current run's hooks; needs a current world.
  static RateGameHooks& Current() { return engine::World::Current().GetSystem<RateGameHooks>(); }
};

}  // namespace KobuToolKit
