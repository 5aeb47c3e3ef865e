// AudioClipLibrary: finds a sound by name in <assets>/sounds/<name>.wav, decodes it once and
// keeps it. A name without a usable file is remembered as none, so it is logged once.
// Owned by the AudioSystem (one per world).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipLibrary {
 public:
  // The clip, or null when its file is missing or malformed or the name is not a plain file
  // name. A returned handle stays valid for as long as the caller holds it.
  AudioClipHandle Load(std::string_view name);
  // Makes `clip` the one found under its name (for sounds made in code).
  void Add(AudioClip clip);
  // Reads sounds from `dir` instead of <assets>/sounds (empty: back to the assets folder),
  // and forgets everything loaded or missed so far.
  void SetDirectory(std::filesystem::path dir);
  std::filesystem::path directory() const;

 private:
  std::filesystem::path dir_;
  std::map<std::string, AudioClipHandle, std::less<>> cache_;
};

}  // namespace engine
