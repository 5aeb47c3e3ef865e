/*
 * Finds clips by name through a cache in front of the clips folder. Load asks the cache first and
 * goes to ReadFile on a miss, while Add puts clips built in code into the same cache, so Load
 * finds them without touching a file.
 */
#include "engine/animation/animation_clip_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

// State names come from authored data; they must never reach outside the clips folder.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // The length of 3 is given because the view would otherwise end before the zero byte and not
  // search for it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::shared_ptr<const AnimationClip> ReadFile(const std::filesystem::path& dir,
                                              std::string_view name) {
  if (!IsPlainName(name)) {
    Log::Error("'{}' is not a usable animation clip name", name);
    return nullptr;
  }
  const std::filesystem::path path = dir / (std::string(name) + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("no animation clip file for state '{}' ({})", name, path.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<AnimationClip> clip = ParseAnimationClip(text.str(), name);
  if (!clip) return nullptr;
  if (clip->name != name) {
    Log::Warning("animation clip file '{}' names itself '{}'", path.string(), clip->name);
  }
  return std::make_shared<const AnimationClip>(std::move(*clip));
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  auto clip = ReadFile(directory(), name);
  cache_.emplace(std::string(name), clip);
  return clip;
}

void AnimationClipLibrary::Add(AnimationClip clip) {
  // Written as a negation so that NaN is refused too.
  if (!(clip.length > 0) || !std::isfinite(clip.length)) {
    Log::Error("animation clip '{}' needs a positive length, got {}", clip.name, clip.length);
    return;
  }
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // Copied out because the right side of the assignment below runs first and moves clip away.
  std::string name = clip.name;
  cache_[std::move(name)] = std::make_shared<const AnimationClip>(std::move(clip));
}

void AnimationClipLibrary::SetDirectory(std::filesystem::path dir) {
  dir_ = std::move(dir);
  // Drops clips given to Add as well, so those must be added again afterwards.
  cache_.clear();
}

std::filesystem::path AnimationClipLibrary::directory() const {
  return dir_.empty() ? AssetsDir() / "clips" : dir_;
}

}  // namespace engine
