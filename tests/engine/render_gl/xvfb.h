// Whether the window tests can run here. CTest runs them under xvfb-run wherever it is
// installed, so there a missing display or a missing picture is a fault to report, not a
// reason to skip.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine::testing {

// True when an executable named xvfb-run is on PATH.
inline bool XvfbRunInstalled() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  for (;;) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::error_code error;
    if (!dir.empty() &&
        std::filesystem::is_regular_file(std::filesystem::path(dir) / "xvfb-run", error)) {
      return true;
    }
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace engine::testing
