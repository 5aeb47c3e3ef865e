// Text from outside (remote values, SDK messages) made fit for a log line: control characters
// become '?' and a long text is cut, so it can neither forge nor flood log lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace KobuToolKit {

inline constexpr std::size_t kMaxLoggedTextLength = engine::kMaxLoggedTextLength;

std::string LoggableText(std::string_view text);

}  // namespace KobuToolKit
