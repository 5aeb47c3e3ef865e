/*
 * Stores the rate prompt's state as integers in the preference store, with bools going through
 * GetFlag and SetFlag. Each call goes to the store, so a getter sees what the last setter wrote.
 * The session count is the one value changed by reading, adding and writing back.
 */
#include "toolkit/common/save_values.h"

#include "engine/platform/player_prefs.h"
#include "toolkit/common/saturating_add.h"

namespace KobuToolKit {
namespace {

constexpr std::string_view kNativeRated = "nativeRated";
constexpr std::string_view kLastLevelShowRate = "GetLastLevelShowRate";
constexpr std::string_view kLevelRated = "levelRated";

bool GetFlag(std::string_view key) {
  // Compares with exactly 1, so a stored 2 or -1 reads false.
  return engine::PlayerPrefs::GetInt(key, 0) == 1;
}
void SetFlag(std::string_view key, bool value) {
  engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

bool SaveValues::isRated() {
  return GetFlag(isKobuRated);
}
void SaveValues::isRated(bool value) {
  SetFlag(isKobuRated, value);
}

bool SaveValues::nativeRated() {
  return GetFlag(kNativeRated);
}
void SaveValues::nativeRated(bool value) {
  SetFlag(kNativeRated, value);
}

int SaveValues::GetLastLevelShowRate() {
  return engine::PlayerPrefs::GetInt(kLastLevelShowRate, 0);
}
void SaveValues::GetLastLevelShowRate(int value) {
  engine::PlayerPrefs::SetInt(kLastLevelShowRate, value);
}

int SaveValues::levelRated() {
  return engine::PlayerPrefs::GetInt(kLevelRated, 0);
}
void SaveValues::levelRated(int value) {
  engine::PlayerPrefs::SetInt(kLevelRated, value);
}

int SaveValues::GetNumberOfSessions() {
  return engine::PlayerPrefs::HasKey(nrOfSessionsFile)
             ? engine::PlayerPrefs::GetInt(nrOfSessionsFile)
             : 0;
}

void SaveValues::IncreaseNumberOfSessions() {
  // Saturates: a stored 2147483647 stays there instead of overflowing, and 4 becomes 5.
  engine::PlayerPrefs::SetInt(nrOfSessionsFile, SaturatingAdd(GetNumberOfSessions(), 1));
}

// Shares the flag with a real rating, so isRated cannot tell the two apart afterwards.
void SaveValues::NeverShowPopup() {
  isRated(true);
}

}  // namespace KobuToolKit
