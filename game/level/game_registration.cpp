/*
 * Ties the engine, toolkit, shell and game modules together at startup by calling their
 * registration functions in turn, from the engine groups to the gameplay ones. It then names the
 * two layers and hands UserData a callback that supplies the wrap settings for the stored level.
 */
#include "game/level/game_registration.h"

#include "engine/animation/animation_registration.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_registration.h"
#include "engine/navigation/navigation_registration.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/ui/ui_registration.h"
#include "game/bow/bow_registration.h"
#include "game/characters/character_registration.h"
#include "game/config/game_data.h"
#include "game/data/data_registration.h"
#include "game/level/level_registration.h"
#include "shell/data/shell_registration.h"
#include "shell/data/user_data.h"
#include "toolkit/ads/mediation/mediation_components.h"
#include "toolkit/common/common_components.h"
#include "toolkit/rate/rate_components.h"

namespace game {
namespace {

// The layers the level scenes use by number; named so masks can be made by name too.
constexpr int kGroundLayer = 8;
// Must stay equal to the layer number stored in the scenes; changing it here alone would put the
// name on a layer the characters do not use.
constexpr int kCharacterLayer = 9;

}  // namespace

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterNavigationComponents();
  engine::RegisterAnimationComponents();
  engine::RegisterAudioComponents();
  engine::RegisterRenderComponents();
  engine::ui::RegisterUIComponents();
  KobuToolKit::RegisterCommonComponents();
  KobuToolKit::RegisterMediationComponents();
  KobuToolKit::RegisterRateComponents();
  RegisterDataComponents();
  RegisterShellComponents();
  RegisterLevelComponents();
  RegisterCharacterComponents();
  RegisterBowComponents();
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  engine::LayerMask::SetLayerName(kCharacterLayer, "Character");
  // The callback captures nothing and fetches GameData itself, so the two values are read when it
  // runs, not here, and a later change to the config is picked up.
  UserData::UseLevelWrap([] {
    const GameData& config = GameData::Instance();
    return UserData::LevelWrap{config.totalLevel, config.level_repeat_start};
  });
}

}  // namespace game
