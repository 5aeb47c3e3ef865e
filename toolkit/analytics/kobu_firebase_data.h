// The Firebase bootstrap's per-install values in the preference store, keyed by the member
// names of KobuFirebaseDataKey. Class-wide properties: a getter `name()` and a setter
// `name(value)`; each setter writes at once and nothing is cached. Needs a preference store
// in use (engine::PlayerPrefs).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

enum class KobuFirebaseDataKey {
  requestPermissionAndroid13 = 0,
  propertyDay = 1,
  propertySession = 2,
  propertyLevel = 3,
  propertyMode = 4,
  KobuFirebaseUserActive = 5,
};

// The member's name, which is the preference key.
std::string_view ToString(KobuFirebaseDataKey key);

template <>
struct EnumMembers<KobuFirebaseDataKey> {
  static constexpr std::array values{KobuFirebaseDataKey::requestPermissionAndroid13,
                                     KobuFirebaseDataKey::propertyDay,
                                     KobuFirebaseDataKey::propertySession,
                                     KobuFirebaseDataKey::propertyLevel,
                                     KobuFirebaseDataKey::propertyMode,
                                     KobuFirebaseDataKey::KobuFirebaseUserActive};
};

// The toolkit's optional modules; no running code reads it.
enum class KobuFirebaseConstants {
  USE_FIREBASE = 0,
  USE_ANALYTICS = 1,
  USE_REMOTE_CONFIG = 2,
  USE_FCM = 3,
  USE_APPSFLYER = 4,
  USE_APPSFLYER_REVENUE = 5,
  USE_ADJUST = 6,
  USE_FACEBOOK = 7,
};

class KobuFirebaseData {
 public:
  // The notification permission was asked for (or skipped for good) on this install.
  // Stored as an int, true when 1. Default false.
  static bool requestPermissionAndroid13();
  static void requestPermissionAndroid13(bool value);
  // The last day and session counts sent as user properties; -1 when never sent.
  static int propertyDay();
  static void propertyDay(int value);
  static int propertySession();
  static void propertySession(int value);
  static int propertyLevel();
  static void propertyLevel(int value);
  static std::string propertyMode();
  static void propertyMode(std::string_view value);
};

}  // namespace KobuToolKit
