#include "engine/platform/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::filesystem::path ChooseDataDirectory(const std::string& cliValue) {
  if (!cliValue.empty()) return std::filesystem::path(cliValue);
  // A relative XDG_DATA_HOME is invalid by the XDG rules and would move with the working
  // folder, so it is ignored rather than trusted.
  const std::filesystem::path xdgDataHome(Environment("XDG_DATA_HOME"));
  if (xdgDataHome.is_absolute()) return xdgDataHome / kDataFolderName;
  const std::string_view home = Environment("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / kDataFolderName;
  return {};
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::string& cliValue) {
  std::filesystem::path dir = ChooseDataDirectory(cliValue);
  if (dir.empty()) {
    Log::Error("data directory: neither --data-dir, XDG_DATA_HOME nor HOME names a folder");
    return {};
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // create_directories reports success for an existing path without saying what it is.
  if (!error && !std::filesystem::is_directory(dir, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    Log::Error("data directory: cannot create '{}': {}", dir.string(), error.message());
    return {};
  }
  return dir;
}

}  // namespace engine
