/*
 * Decides afresh at every call, so SetAssetsDir takes effect at once; an empty path drops the
 * override, and an empty environment variable counts as unset.
 */
#include "engine/core/paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& Override() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

std::filesystem::path AssetsDir() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("ARCHERY_ASSETS_DIR"); env && *env) return env;
  return ARCHERY_DEFAULT_ASSETS_DIR;
}

void SetAssetsDir(const std::filesystem::path& dir) {
  Override() = dir;
}

}  // namespace engine
