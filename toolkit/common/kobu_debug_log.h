// The toolkit's debug lines, written to the engine's ordinary log with the console's colour
// markup. It never filters: each caller decides whether its debug logging is on (its own
// switch and KobuCommonConst::DisableAllDebugLog).
#pragma once

#include <string>
#include <string_view>

namespace KobuToolKit {

class KobuDebugLog {
 public:
  // "<color=white>msg</color>"
  static void LogDebug(std::string_view msg);
  // "[<color=green>logname</color>] <color=white>msg</color>": a step of a start-up process.
  static void LogDebugGameProces(std::string_view logname, std::string_view msg);
  // "[<color=yellow>logname</color>] <color=white>msg</color>"
  static void LogDebug(std::string_view logname, std::string_view msg);
  // "[<color=orange>logname</color>] <color=yellow>msg : desc</color>"
  static void LogDebug(std::string_view logname, std::string_view msg, std::string_view desc);
};

}  // namespace KobuToolKit
