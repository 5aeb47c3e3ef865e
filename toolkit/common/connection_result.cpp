/*
 * Gives each connectivity verdict a fixed text; the views point at string literals, so they stay
 * valid.
 */
#include "toolkit/common/connection_result.h"

namespace KobuToolKit {

std::string_view ToString(ConnectionResult result) {
  switch (result) {
    case ConnectionResult::Working:
      return "Working";
    case ConnectionResult::NetworkCardDisabled:
      return "NetworkCardDisabled";
    case ConnectionResult::CannotReachInternet:
      return "CannotReachInternet";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

}  // namespace KobuToolKit
