// Makes the game known to the runtime, the one way the app and the tests do it: every
// component type of the engine, the toolkit foundation, the player's data and the gameplay by
// the names scene files use, the game's layer names (8 "Ground", 9 "Character"), and the game
// config as the source of the stored level's wrap (UserData::UseLevelWrap: GameData's
// totalLevel and level_repeat_start, read at each assignment). Idempotent; main thread only.
#pragma once

namespace game {

void RegisterGameComponents();

}  // namespace game
