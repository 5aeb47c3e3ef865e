/*
 * Binds the level's component classes to the strings that scene data uses for them, so a string
 * changed here must change in the scenes too.
 */
#include "game/level/level_registration.h"

#include "engine/assets/component_registry.h"
#include "game/level/aim_reticle.h"
#include "game/level/first_shot_hint.h"
#include "game/level/frame_target.h"
#include "game/level/game_controller.h"
#include "game/level/level_loader.h"
#include "game/level/target_hud.h"

namespace game {

void RegisterLevelComponents() {
  engine::ComponentRegistry::Register<LevelLoader>("LevelLoader");
  engine::ComponentRegistry::Register<FrameTarget>("FrameTarget");
  engine::ComponentRegistry::Register<TargetHud>("TargetHud");
  engine::ComponentRegistry::Register<GameController>("GameController");
  // This name and the next come from the class's own constant, which keeps class and registry in
  // step.
  engine::ComponentRegistry::Register<AimReticle>(AimReticle::kTypeName);
  engine::ComponentRegistry::Register<FirstShotHint>(FirstShotHint::kTypeName);
}

}  // namespace game
