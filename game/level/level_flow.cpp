/*
 * Moves the game from one level to the next and between menu and play. Both loads end in ShowMenu,
 * which shuts off the bow's input, and Play is the counterpart that starts the level and lets
 * DelayAllowClick bring the input back. The screens are reached through
 * GameController::instance(): without one ShowMenu does nothing, while Play logs an error and
 * returns false.
 */
#include "game/level/level_flow.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/config/game_data.h"
#include "game/level/game_controller.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/level_tracking_names.h"

namespace game {

int LevelFlow::LevelNumber(std::string_view name) {
  const auto& list = GameData::Instance().ListLevelConfigs;
  // The first match counts if a name is listed twice; the third entry has offset 2 and so gives 3,
  // which leaves 0 free to mean "not listed".
  const auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

void LevelFlow::ShowMenu() {
  if (GameController* controller = GameController::instance()) {
    controller->ShowPopupMenu();
    // The bow stays inert while the menu is up; Play lets it go.
    controller->clickArrow = false;
  }
}

bool LevelFlow::Load(std::string_view name) {
  if (!engine::SceneManager::IsValidSceneName(name)) {
    engine::Log::Error("'{}' is not a level scene of {}", name,
                       (engine::AssetsDir() / "scenes").string());
    return false;
  }
  if (const int number = LevelNumber(name); number > 0) UserData::SetSelectedLevel(number);
  if (!engine::SceneManager::LoadScene(name)) {
    engine::Log::Error("the level scene '{}' could not be loaded", name);
    return false;
  }
  ShowMenu();
  return true;
}

bool LevelFlow::LoadStoredLevel() {
  // The result is kept before the menu is shown, so the menu comes up whether or not the load
  // could start.
  const bool started = engine::SceneManager::LoadSceneAsync(
                           GameData::Instance().GetLevelName(UserData::SelectedLevel())) != nullptr;
  ShowMenu();
  return started;
}

bool LevelFlow::Play() {
  GameController* controller = GameController::instance();
  if (!controller) {
    engine::Log::Error("Play: there is no game controller; build the shell first");
    return false;
  }
  controller->LogCustomLevelStart(UserData::CountLevel(),
                                  fmt::format("level_{0}", UserData::SelectedLevel()),
                                  KobuToolKit::LevelTrackingMode::easy);
  if (engine::GameObject* hud = controller->popupIngame.get()) hud->SetActive(true);
  controller->DelayAllowClick();
  if (engine::GameObject* menu = controller->popupMenu.get()) menu->SetActive(false);
  return true;
}

}  // namespace game
