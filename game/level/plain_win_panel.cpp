#include "game/level/plain_win_panel.h"

#include "game/level/game_controller.h"
#include "game/level/level_flow.h"

namespace game {

void PlainWinPanel::Start() {
  // Start, not Awake: a panel built in code gets its button after the component.
  if (btnNext) btnNext->onClick.AddListener([this] { NextLevel(); }, this);
}

void PlainWinPanel::OnEnable() {
  if (GameController* controller = GameController::instance()) controller->clickArrow = false;
}

void PlainWinPanel::OnDestroy() {
  if (btnNext) btnNext->onClick.RemoveListener(this);
}

void PlainWinPanel::NextLevel() {
  LevelFlow::LoadStoredLevel();
}

}  // namespace game
