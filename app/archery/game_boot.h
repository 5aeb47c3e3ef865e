// The app's side of the game's boot (game::GameBoot, in the shell): a headless run ticks the
// world until the remote configuration has settled before it loads a level, as the loading
// screen's five seconds let it settle in a real launch. Main thread only.
#pragma once

#include "engine/core/world.h"
#include "shell/boot/game_boot.h"

namespace archery {

// Ticks `world` until `boot` reports the remote configuration settled, at most `limitSeconds`
// of wall-clock time (requests cross real sockets, so frames are spaced by a short pause).
// True once settled (logged when not: "interrupted" when a stop signal ended the wait);
// GameData then holds the remote values.
bool WaitUntilSettled(engine::World& world, const game::GameBoot& boot, double limitSeconds = 30);

}  // namespace archery
