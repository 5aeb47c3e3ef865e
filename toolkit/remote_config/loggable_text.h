// Text from outside (remote values, SDK messages) made fit for a log line: control characters
// become '?' and a long text is cut, so it can neither forge nor flood log lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace KobuToolKit {

inline constexpr std::size_t kMaxLoggedTextLength = 300;

std::string LoggableText(std::string_view text);

}  // namespace KobuToolKit
