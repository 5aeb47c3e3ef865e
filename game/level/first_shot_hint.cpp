/*
 * Re-evaluates Wanted on enabling and on every update, and switches the hint object only when its
 * active state differs from the answer.
 */
#include "game/level/first_shot_hint.h"

#include "game/bow/bow.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"

namespace game {

bool FirstShotHint::Wanted() {
  const Bow* bow = Bow::instance();
  return bow && LevelLoader::instance() && bow->shotsFired() == 0 &&
         UserData::SelectedLevel() == 1 && UserData::CountLevel() == 1;
}

void FirstShotHint::Refresh() {
  engine::GameObject* shown = hint.get();
  if (!shown) return;
  const bool on = Wanted();
  if (shown->activeSelf() != on) shown->SetActive(on);
}

// Refresh no longer runs once disabled, so the hint is hidden here.
void FirstShotHint::OnDisable() {
  if (engine::GameObject* shown = hint.get(); shown && shown->activeSelf()) shown->SetActive(false);
}

}  // namespace game
