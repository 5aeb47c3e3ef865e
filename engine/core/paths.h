// Where packaged assets live: `--assets DIR`, else $ARCHERY_ASSETS_DIR, else the folder the
// build was configured with.
#pragma once

#include <filesystem>

namespace engine {

std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

}  // namespace engine
