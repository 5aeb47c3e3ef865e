/*
 * Passes each counter straight through to the preference store, with ToString turning the enum
 * member into the key for both reading and writing. The setters store the value they are given, so
 * a caller that counts must read, add and write back itself.
 */
#include "toolkit/common/kobu_data.h"

#include "engine/platform/player_prefs.h"

namespace KobuToolKit {
namespace {

int Read(KobuDataKeyName key) {
  return engine::PlayerPrefs::GetInt(ToString(key), 0);
}
void Write(KobuDataKeyName key, int value) {
  engine::PlayerPrefs::SetInt(ToString(key), value);
}

}  // namespace

// These strings are the stored keys: changing one makes the counts saved under the old text read
// as 0.
std::string_view ToString(KobuDataKeyName key) {
  switch (key) {
    case KobuDataKeyName::kobukey_totalLevelcompleted:
      return "kobukey_totalLevelcompleted";
    case KobuDataKeyName::kobukey_totalAdInterView:
      return "kobukey_totalAdInterView";
    case KobuDataKeyName::kobukey_totalAdVideoView:
      return "kobukey_totalAdVideoView";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "kobukey_unknown";
}

int KobuData::totalLevelcompleted() {
  return Read(KobuDataKeyName::kobukey_totalLevelcompleted);
}
void KobuData::totalLevelcompleted(int value) {
  Write(KobuDataKeyName::kobukey_totalLevelcompleted, value);
}

int KobuData::totalAdInterView() {
  return Read(KobuDataKeyName::kobukey_totalAdInterView);
}
void KobuData::totalAdInterView(int value) {
  Write(KobuDataKeyName::kobukey_totalAdInterView, value);
}

int KobuData::totalAdVideoView() {
  return Read(KobuDataKeyName::kobukey_totalAdVideoView);
}
void KobuData::totalAdVideoView(int value) {
  Write(KobuDataKeyName::kobukey_totalAdVideoView, value);
}

}  // namespace KobuToolKit
