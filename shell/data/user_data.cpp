/*
 * Reads and writes the player's saved values through small typed helpers. Flags go through GetFlag
 * and SetFlag to the integer helpers, which turn a DataKeyName into the store's text key; bow
 * ownership and skin progress call the store directly, one for its computed key, the other for its
 * float. The sound and music setters also drive the live controller, and the level setter wraps
 * only if a source was installed beforehand.
 */
#include "shell/data/user_data.h"

#include <string_view>
#include <utility>

#include "engine/platform/player_prefs.h"
#include "shell/data/data_key_name.h"
#include "shell/data/sound_controller.h"
#include "toolkit/common/saturating_add.h"

namespace game {
namespace {

int GetInt(DataKeyName key, int def) {
  return engine::PlayerPrefs::GetInt(ToString(key), def);
}
void SetInt(DataKeyName key, int value) {
  engine::PlayerPrefs::SetInt(ToString(key), value);
}

// The function-local static is built on first use, so a source can be installed at any point of
// startup.
std::function<UserData::LevelWrap()>& WrapSource() {
  static std::function<UserData::LevelWrap()> source;
  return source;
}

bool GetFlag(DataKeyName key, bool def) {
  // The default becomes 1 or 0 first, so one comparison serves stored and absent values; a stored
  // 2 reads false even where the default is true.
  return GetInt(key, def ? 1 : 0) == 1;
}
void SetFlag(DataKeyName key, bool value) {
  SetInt(key, value ? 1 : 0);
}

}  // namespace

void UserData::UseLevelWrap(std::function<LevelWrap()> source) {
  WrapSource() = std::move(source);
}

bool UserData::debug_mode() {
  return GetFlag(DataKeyName::KeyDebugMode, false);
}
void UserData::Setdebug_mode(bool value) {
  SetFlag(DataKeyName::KeyDebugMode, value);
}

bool UserData::soundOn() {
  return GetFlag(DataKeyName::KeySound, true);
}
void UserData::SetsoundOn(bool value) {
  // The new value is passed as an argument because the store still holds the old one here.
  if (SoundController* sound = SoundController::instance()) sound->SettingSound(value);
  SetFlag(DataKeyName::KeySound, value);
}

bool UserData::musicOn() {
  return GetFlag(DataKeyName::KeyMusic, true);
}
void UserData::SetmusicOn(bool value) {
  if (SoundController* sound = SoundController::instance()) sound->SettingMusic(value);
  SetFlag(DataKeyName::KeyMusic, value);
}

bool UserData::vibrateOn() {
  return GetFlag(DataKeyName::KeyVibrate, true);
}
void UserData::SetvibrateOn(bool value) {
  SetFlag(DataKeyName::KeyVibrate, value);
}

int UserData::Cash() {
  return GetInt(DataKeyName::KeyUserCash, 0);
}
void UserData::SetCash(int value) {
  SetInt(DataKeyName::KeyUserCash, value);
}

int UserData::SelectedLevel() {
  return GetInt(DataKeyName::KeySelectedLevel, 1);
}
void UserData::SetSelectedLevel(int value) {
  if (const auto& source = WrapSource()) {
    const LevelWrap wrap = source();
    // Only the upper end is checked: with 66 levels and a repeat start of 1, 66 is kept, 67
    // becomes 1 and 0 is stored as given.
    if (value > wrap.totalLevel) value = wrap.level_repeat_start;
  }
  SetInt(DataKeyName::KeySelectedLevel, value);
}

int UserData::CountLevel() {
  return GetInt(DataKeyName::CountLevel, 1);
}
void UserData::SetCountLevel(int value) {
  SetInt(DataKeyName::CountLevel, value);
}
void UserData::IncreaseCountLevel() {
  SetCountLevel(KobuToolKit::SaturatingAdd(CountLevel(), 1));
}

int UserData::SelectedBow() {
  return GetInt(DataKeyName::KeySelectedBow, 1);
}
void UserData::SetSelectedBow(int value) {
  SetInt(DataKeyName::KeySelectedBow, value);
}

// Bow 3 gives "KeySelectedBow3"; the key without a number holds the selected bow, so the two never
// collide.
std::string UserData::BowKey(int id) {
  return std::string(ToString(DataKeyName::KeySelectedBow)) + std::to_string(id);
}

bool UserData::IsBowUnlocked(int id) {
  // For bow 1 this query also writes to the store.
  if (id == 1) SetBowUnlocked(1);
  return engine::PlayerPrefs::GetInt(BowKey(id), 0) == 1;
}
void UserData::SetBowUnlocked(int id) {
  engine::PlayerPrefs::SetInt(BowKey(id), 1);
}

int UserData::UnlockRandomPrice() {
  return GetInt(DataKeyName::UnlockRandomPrice, 500);
}
void UserData::SetUnlockRandomPrice(int value) {
  SetInt(DataKeyName::UnlockRandomPrice, value);
}

float UserData::currentNewSkinProgress() {
  return engine::PlayerPrefs::GetFloat(ToString(DataKeyName::currentNewSkinProgress), 0.0f);
}
void UserData::SetcurrentNewSkinProgress(float value) {
  engine::PlayerPrefs::SetFloat(ToString(DataKeyName::currentNewSkinProgress), value);
}

int UserData::AmountRewardVideo() {
  return GetInt(DataKeyName::KeyRewardVideo, 0);
}
void UserData::SetAmountRewardVideo(int value) {
  SetInt(DataKeyName::KeyRewardVideo, value);
}

bool UserData::OfflinePlay() {
  return GetFlag(DataKeyName::KeyOfflinePlay, false);
}
void UserData::SetOfflinePlay(bool value) {
  SetFlag(DataKeyName::KeyOfflinePlay, value);
}

}  // namespace game
