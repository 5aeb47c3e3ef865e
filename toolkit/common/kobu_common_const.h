// The toolkit-wide build and debug switches and the policy addresses, set by
// KobuCommon::Initialize from the common settings and read by every toolkit part and by the
// game's debug entry points. Main thread only.
#pragma once

#include <string>

namespace KobuToolKit {

class KobuCommonConst {
 public:
  // A release build; when on, the three switches below are on whatever the settings say.
  static inline bool EnableProductBuild = false;
  // Forces the mediation manager's debug mode off.
  static inline bool DisableAllDebugMode = false;
  // Silences every toolkit debug line.
  static inline bool DisableAllDebugLog = false;
  // Hides the game's debug entry points.
  static inline bool DisableInGameDebug = false;
  // Addresses opened in the browser by the consent popup and the game's settings and age
  // screens, and the iOS package name.
  static inline std::string PolicyLink;
  static inline std::string TermOfService;
  static inline std::string PackageNameIOS;
};

}  // namespace KobuToolKit
