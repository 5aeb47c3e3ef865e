// DataKeyName: the preference keys of the player's data. A key is the member's name as text
// ("KeySound"), so the names are stored on players' devices and must never change; the
// numbering is kept as shipped. Bow ownership uses KeySelectedBow followed by the bow id.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class DataKeyName : std::int32_t {
  KeyDebugMode = 0,
  KeyLevelConfig = 1,
  KeySound = 2,
  KeyVibrate = 3,
  KeyMusic = 4,
  KeyUserCash = 5,
  KeyOfflinePlay = 6,
  KeyLevelLimitTime = 7,
  KeyRewardVideo = 8,
  KeySelectedLevel = 9,
  KeySelectedBow = 10,
  UnlockRandomPrice = 11,
  CountLevel = 12,
  currentNewSkinProgress = 13,
};

// The member's name; empty for a value that names no member.
std::string_view ToString(DataKeyName key);

}  // namespace game
