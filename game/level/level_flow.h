// LevelFlow: the game's way through its levels, in one place. A level scene is put under the
// persistent shell with the menu up over it (the bow inert, as it is while the menu is up),
// either at once or, after a won level, loaded in the background; the menu's Play starts
// it: "level_start" through the game controller (UserData's CountLevel, the level id
// "level_{SelectedLevel}", mode easy), the HUD on, the menu off and the bow taking input
// GameController::kAllowClickDelay seconds later.
//
// Needs the shell (GameController) for the menu and Play, and the started toolkit for the
// level analytics. Main thread only; call the loads between frames.
#pragma once

#include <string_view>

namespace game {

// The menu's Play button in the shell template, by its path from the canvas.
inline constexpr const char* kMenuPlayButtonPath = "GameCanvas/PopupMenu/BtnPlay";

class LevelFlow {
 public:
  LevelFlow() = delete;

  // 1-based position of `name` in GameData's level list, or 0 when the list does not name it.
  static int LevelNumber(std::string_view name);

  // Loads the level scene `name` (a plain scene name, never a path) now and shows the menu
  // over it. When GameData's list names the scene, the stored level becomes its number
  // first, so the analytics name the level being played and a win advances from it. False
  // (logged) for a name that is not a scene, or when the scene cannot be loaded.
  static bool Load(std::string_view name);
  // Starts loading the scene of the stored level (GameData's order), activated once it is
  // ready, and shows the menu at once: what the win screen's Next does after the win has
  // advanced the stored level. False (logged) when the load cannot start.
  static bool LoadStoredLevel();

  // What the menu's Play leads to (after its "home_play" interstitial, PopupMenu): the
  // level started at once, for the built-in player and tests. False (logged) without a game
  // controller.
  static bool Play();

  // The menu up over the current level, the bow inert under it; nothing without a game
  // controller.
  static void ShowMenu();
};

}  // namespace game
