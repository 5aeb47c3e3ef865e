/*
 * Turns the two Adjust enums into the lower-case words used in log lines and init entries.
 */
#include "sdk/adjust/adjust_types.h"

namespace sdk::adjust {

std::string_view ToString(AdjustEnvironment environment) {
  return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

std::string_view ToString(AdjustLogLevel level) {
  switch (level) {
    case AdjustLogLevel::Verbose:
      return "verbose";
    case AdjustLogLevel::Debug:
      return "debug";
    case AdjustLogLevel::Info:
      return "info";
    case AdjustLogLevel::Warn:
      return "warn";
    case AdjustLogLevel::Error:
      return "error";
    case AdjustLogLevel::Assert:
      return "assert";
    case AdjustLogLevel::Suppress:
      return "suppress";
  }
  // Reached only by a value cast from outside the enum. Having no default lets compilers warn
  // about an unhandled new level.
  return "info";
}

}  // namespace sdk::adjust
