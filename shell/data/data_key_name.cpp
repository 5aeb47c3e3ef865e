/*
 * Turns a preference key into the exact text its value is stored under, by a switch with one case
 * per enumerator.
 */
#include "shell/data/data_key_name.h"

namespace game {

// The views point at string literals, so they stay valid for the whole run.
std::string_view ToString(DataKeyName key) {
  switch (key) {
    case DataKeyName::KeyDebugMode:
      return "KeyDebugMode";
    case DataKeyName::KeyLevelConfig:
      return "KeyLevelConfig";
    case DataKeyName::KeySound:
      return "KeySound";
    case DataKeyName::KeyVibrate:
      return "KeyVibrate";
    case DataKeyName::KeyMusic:
      return "KeyMusic";
    case DataKeyName::KeyUserCash:
      return "KeyUserCash";
    case DataKeyName::KeyOfflinePlay:
      return "KeyOfflinePlay";
    case DataKeyName::KeyLevelLimitTime:
      return "KeyLevelLimitTime";
    case DataKeyName::KeyRewardVideo:
      return "KeyRewardVideo";
    case DataKeyName::KeySelectedLevel:
      return "KeySelectedLevel";
    case DataKeyName::KeySelectedBow:
      return "KeySelectedBow";
    case DataKeyName::UnlockRandomPrice:
      return "UnlockRandomPrice";
    case DataKeyName::CountLevel:
      return "CountLevel";
    case DataKeyName::currentNewSkinProgress:
      return "currentNewSkinProgress";
  }
  // Reached by a number cast to the enum that matches no case, such as 14.
  return {};
}

}  // namespace game
