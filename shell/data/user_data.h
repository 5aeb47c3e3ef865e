// UserData: everything the game remembers about the player, as class-wide typed properties
// over the preference store (engine::PlayerPrefs). Every read goes to the store with the
// property's default, every write is stored at once; nothing is cached, so two readers never
// disagree and a killed process loses nothing.
//
// A property `P` is the pair of static functions `P()` (read) and `SetP(value)` (write),
// with the property's name kept exactly as the game's other code knows it:
//
//   property                key                      stored as   default
//   debug_mode              "KeyDebugMode"           int 1/0     false
//   soundOn                 "KeySound"               int 1/0     true
//   musicOn                 "KeyMusic"               int 1/0     true
//   vibrateOn               "KeyVibrate"             int 1/0     true
//   Cash                    "KeyUserCash"            int         0
//   SelectedLevel           "KeySelectedLevel"       int         1
//   CountLevel              "CountLevel"             int         1
//   SelectedBow             "KeySelectedBow"         int         1
//   IsBowUnlocked(id) /     "KeySelectedBow<id>"     int 1/0     false (bow 1 always owned)
//     SetBowUnlocked(id)
//   UnlockRandomPrice       "UnlockRandomPrice"      int         500
//   currentNewSkinProgress  "currentNewSkinProgress" float       0
//   AmountRewardVideo       "KeyRewardVideo"         int         0
//   OfflinePlay             "KeyOfflinePlay"         int 1/0     false
//
// A flag reads true only when the stored integer is exactly 1.
//
// The stored level wraps past the game's last level. How many levels there are and where
// play continues is the game config's to say (it sits above this store), so it lends the
// numbers through UseLevelWrap; the game does so when it registers its components. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class UserData {
 public:
  UserData() = delete;

  // Where the stored level wraps: a level above totalLevel is stored as level_repeat_start.
  struct LevelWrap {
    std::int32_t totalLevel = 66;
    std::int32_t level_repeat_start = 1;
  };
  // The source of the wrap, asked at every assignment of SelectedLevel so it follows values
  // that change at run time (a remote repeat-start). Empty (the default): no wrap, a level is
  // stored as given.
  static void UseLevelWrap(std::function<LevelWrap()> source);

  // Debug mode: rewarded videos count as watched without an ad. Never cleared by the game.
  static bool debug_mode();
  static void Setdebug_mode(bool value);

  // Sound effects on. Assigning tells the sound controller first (when one exists).
  static bool soundOn();
  static void SetsoundOn(bool value);
  // Background music on. Assigning tells the sound controller first (when one exists).
  static bool musicOn();
  static void SetmusicOn(bool value);
  // Haptic feedback on.
  static bool vibrateOn();
  static void SetvibrateOn(bool value);

  // In-game cash, unbounded. Only UserCash::UpdateCash changes it.
  static int Cash();
  static void SetCash(int value);

  // The level scene to play, 1-based into the game config's level list. Assigning a number
  // above the wrap's totalLevel stores its level_repeat_start instead (see UseLevelWrap).
  static int SelectedLevel();
  static void SetSelectedLevel(int value);
  // Progression shown as "Level {0}": one more per won or skipped level, never wrapped.
  static int CountLevel();
  static void SetCountLevel(int value);
  // CountLevel + 1, stopping at the largest int (a stored value may already be there).
  static void IncreaseCountLevel();

  // Id (1-based) of the bow in use.
  static int SelectedBow();
  static void SetSelectedBow(int value);
  // Owned bows. Asking about bow 1 stores it as owned first, so bow 1 is always owned. No
  // operation locks a bow again.
  static bool IsBowUnlocked(int id);
  static void SetBowUnlocked(int id);
  // The ownership key of bow `id`: "KeySelectedBow" followed by the id in decimal.
  static std::string BowKey(int id);

  // Current price of a random bow unlock in the shop.
  static int UnlockRandomPrice();
  static void SetUnlockRandomPrice(int value);
  // Progress towards the next bow offered on the win screen, 0 to 1.
  static float currentNewSkinProgress();
  static void SetcurrentNewSkinProgress(float value);
  // Rewarded videos completed.
  static int AmountRewardVideo();
  static void SetAmountRewardVideo(int value);
  // When true the connectivity gate never opens. The game never assigns it.
  static bool OfflinePlay();
  static void SetOfflinePlay(bool value);
};

}  // namespace game
