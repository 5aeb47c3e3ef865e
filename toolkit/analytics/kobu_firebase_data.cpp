/*
 * Every getter and setter goes straight to engine::PlayerPrefs, with the text ToString gives for
 * its key as the preference name. A pair shares one key, so a setter's value is what its getter
 * reads next. Int and bool values pass through GetInt and SetInt, while the mode text uses the
 * string calls directly.
 */
#include "toolkit/analytics/kobu_firebase_data.h"

#include "engine/platform/player_prefs.h"

namespace KobuToolKit {

// These texts are storage keys: changing one leaves values saved under the old text unread, and
// the getters fall back to their defaults.
std::string_view ToString(KobuFirebaseDataKey key) {
  switch (key) {
    case KobuFirebaseDataKey::requestPermissionAndroid13:
      return "requestPermissionAndroid13";
    case KobuFirebaseDataKey::propertyDay:
      return "propertyDay";
    case KobuFirebaseDataKey::propertySession:
      return "propertySession";
    case KobuFirebaseDataKey::propertyLevel:
      return "propertyLevel";
    case KobuFirebaseDataKey::propertyMode:
      return "propertyMode";
    case KobuFirebaseDataKey::KobuFirebaseUserActive:
      return "KobuFirebaseUserActive";
  }
  // Reached only by a value outside the members, such as one cast from an int.
  return {};
}

namespace {
using K = KobuFirebaseDataKey;
int GetInt(K key, int def) {
  return engine::PlayerPrefs::GetInt(ToString(key), def);
}
void SetInt(K key, int value) {
  engine::PlayerPrefs::SetInt(ToString(key), value);
}
}  // namespace

bool KobuFirebaseData::requestPermissionAndroid13() {
  return GetInt(K::requestPermissionAndroid13, 0) == 1;
}
void KobuFirebaseData::requestPermissionAndroid13(bool value) {
  SetInt(K::requestPermissionAndroid13, value ? 1 : 0);
}
int KobuFirebaseData::propertyDay() {
  // A count of 0 can be a real value, so the default lies below it.
  return GetInt(K::propertyDay, -1);
}
void KobuFirebaseData::propertyDay(int value) {
  SetInt(K::propertyDay, value);
}
int KobuFirebaseData::propertySession() {
  return GetInt(K::propertySession, -1);
}
void KobuFirebaseData::propertySession(int value) {
  SetInt(K::propertySession, value);
}
int KobuFirebaseData::propertyLevel() {
  return GetInt(K::propertyLevel, -1);
}
void KobuFirebaseData::propertyLevel(int value) {
  SetInt(K::propertyLevel, value);
}
std::string KobuFirebaseData::propertyMode() {
  return engine::PlayerPrefs::GetString(ToString(K::propertyMode), "");
}
void KobuFirebaseData::propertyMode(std::string_view value) {
  engine::PlayerPrefs::SetString(ToString(K::propertyMode), value);
}

}  // namespace KobuToolKit
