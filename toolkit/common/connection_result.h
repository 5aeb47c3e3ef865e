// The connectivity verdict of the toolkit's watch. The member names are written to the log.
#pragma once

#include <array>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

enum class ConnectionResult { Working = 0, NetworkCardDisabled = 1, CannotReachInternet = 2 };

// The member's name ("Working", ...).
std::string_view ToString(ConnectionResult result);

template <>
struct EnumMembers<ConnectionResult> {
  static constexpr std::array values{ConnectionResult::Working,
                                     ConnectionResult::NetworkCardDisabled,
                                     ConnectionResult::CannotReachInternet};
};

}  // namespace KobuToolKit
