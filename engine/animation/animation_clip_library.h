// AnimationClipLibrary: finds a state's clip by name in <assets>/clips/<Name>.json, loads it
// once and keeps it. A name that has no usable file is remembered as none, so its problem is
// logged once however often the state is played. Owned by the AnimationSystem (one per world).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationClipLibrary {
 public:
  // The clip named `name`, or null when its file is missing, malformed or the name is not a
  // plain file name. The clip stays valid for as long as the caller holds it, even across
  // SetDirectory.
  std::shared_ptr<const AnimationClip> Load(std::string_view name);
  // Makes `clip` the one found under its name (for clips built in code); replaces any
  // loaded one. A clip whose length is not positive is refused (logged).
  void Add(AnimationClip clip);
  // Reads clips from `dir` instead of <assets>/clips (empty: back to the assets folder), and
  // forgets everything loaded or missed so far.
  void SetDirectory(std::filesystem::path dir);
  std::filesystem::path directory() const;

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache_;
};

}  // namespace engine
