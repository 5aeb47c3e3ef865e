// The rate prompt's per-install state in the preference store. Class-wide properties over
// fixed keys: a getter `name()` and a setter `name(value)`. Every setter writes (and commits)
// at once and nothing is cached, so a value written elsewhere is read back as stored. A bool
// is stored as the int 1 or 0 and reads true only for exactly 1; an absent key reads as the
// default. Needs a preference store in use (engine::PlayerPrefs).
#pragma once

#include <string_view>

namespace KobuToolKit {

class SaveValues {
 public:
  static constexpr std::string_view nrOfSessionsFile = "NrOfSessions";
  static constexpr std::string_view isKobuRated = "isKobuRated";

  // "isKobuRated": the player has rated, or asked never to be asked again. Default false.
  static bool isRated();
  static void isRated(bool value);

  // "nativeRated": the native review has been done. Default false.
  static bool nativeRated();
  static void nativeRated(bool value);

  // "GetLastLevelShowRate": the level at which the prompt was last shown. Default 0.
  static int GetLastLevelShowRate();
  static void GetLastLevelShowRate(int value);

  // "levelRated": the level at which the player rated. Default 0.
  static int levelRated();
  static void levelRated(int value);

  // "NrOfSessions": launches counted by the rate prompt; 0 on a fresh install.
  static int GetNumberOfSessions();
  static void IncreaseNumberOfSessions();

  // Sets isRated, so the prompt is never offered again.
  static void NeverShowPopup();
};

}  // namespace KobuToolKit
