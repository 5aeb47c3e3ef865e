// The folder where the game keeps what it writes (preferences, the last remote config, the
// event log): the --data-dir value when given, else under the user's XDG data home.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder made for the game inside the XDG data home.
inline constexpr std::string_view kDataFolderName = "archery";

// `cliValue` when not empty (used as given, relative to the working folder if relative);
// else $XDG_DATA_HOME/archery when that is an absolute path; else
// $HOME/.local/share/archery. The folder is created with its parents. Returns an empty
// path (logged) when no folder can be named or it cannot be created.
std::filesystem::path ResolveDataDirectory(const std::string& cliValue);

}  // namespace engine
