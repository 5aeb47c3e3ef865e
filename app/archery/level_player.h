// LevelPlayer: puts one level scene under the persistent shell and starts it the way the
// menu's Play does. Loading shows the menu (the bow inert, as it is while the menu is up);
// Play logs "level_start" through the game controller, shows the HUD and lets the bow take
// input GameController::kAllowClickDelay seconds later.
//
// Needs the shell (GameController) and, for the level analytics, the started toolkit.
// Main thread only; call Load between frames.
#pragma once

#include <string>
#include <string_view>

namespace archery {

class LevelPlayer {
 public:
  LevelPlayer() = delete;

  // 1-based position of `name` in GameData's level list, or 0 when the list does not name it.
  static int LevelNumber(std::string_view name);

  // Loads the level scene `name` (a plain scene name, never a path) and shows the menu over
  // it. When GameData's list names the scene, the stored level becomes its number first, so
  // the analytics name the level being played and a win advances from it. False (logged)
  // for a name that is not a scene, or when the scene cannot be loaded.
  static bool Load(std::string_view name);

  // What the menu's Play does: "level_start" with UserData's CountLevel and
  // "level_{SelectedLevel}" in mode easy, the HUD on, the bow allowed shortly after, the
  // menu off. False (logged) without a game controller.
  static bool Play();
};

}  // namespace archery
