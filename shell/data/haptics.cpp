/*
 * Passes a pulse on to the platform, reading the player's setting afresh on each call.
 */
#include "shell/data/haptics.h"

#include "engine/platform/haptics_service.h"
#include "shell/data/user_data.h"

namespace game {

bool Haptics::Medium() {
  if (!UserData::vibrateOn()) return false;
  engine::HapticsService::Current().Impact(engine::HapticStrength::Medium);
  return true;
}

}  // namespace game
