// The record of the level being played: what the level tracker turns into "level_start" and
// "level_end". A new record has empty texts and zeros.
#pragma once

#include <cstdint>
#include <string>

namespace KobuToolKit {

struct LevelEvent {
  std::string levelName;                 // "level_" + the level number
  std::string levelMode;                 // a LevelTrackingMode member name
  std::int32_t resourceAmount = 0;       // at the start; -1: not tracked
  std::int32_t resourceAmountType2 = 0;  // at the start; -1: not tracked
  bool isFirstTimeStart = false;
  bool isFirstTimeEnd = false;
  std::int32_t resourceIn = 0;
  std::int32_t resourceOut = 0;
  std::int32_t resourceInType2 = 0;
  std::int32_t resourceOutType2 = 0;
  std::int32_t result = 0;    // a LevelTrackingResult value
  std::int32_t isWin = 0;     // 0 or 1, the repeat-win flag
  std::int32_t playTime = 0;  // whole seconds of game time
  std::int32_t interShow = 0;
  std::int32_t videoReward = 0;
  std::int32_t bannerShow = 0;
  std::int32_t nativeShow = 0;
  std::int32_t mrecShow = 0;
  std::int32_t aoaShow = 0;
  double revenueInLevel = 0;  // currency units
};

}  // namespace KobuToolKit
