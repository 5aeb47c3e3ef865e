/*
 * Resolves sound names to decoded clips through a cache that also remembers failures as null. Load
 * reads and decodes a WAV file on a miss, Add places a clip made in code in the same cache, and
 * SetDirectory empties it, dropping added clips too.
 */
#include "engine/audio/audio_clip_library.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

// Sound names come from authored data; they must never reach outside the sounds folder.
bool IsPlainName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".." as well as hidden files.
  if (name.empty() || name.front() == '.') return false;
  // The explicit length 3 keeps the NUL in the set; without it the view would end before that
  // character.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

AudioClipHandle ReadFile(const std::filesystem::path& dir, std::string_view name) {
  if (!IsPlainName(name)) {
    Log::Error("'{}' is not a usable sound name", name);
    return nullptr;
  }
  const std::filesystem::path path = dir / (std::string(name) + ".wav");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("no sound file '{}' ({})", name, path.string());
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  std::optional<AudioClip> clip = DecodeWav(bytes, name);
  if (!clip) return nullptr;
  return std::make_shared<const AudioClip>(std::move(*clip));
}

}  // namespace

AudioClipHandle AudioClipLibrary::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  AudioClipHandle clip = ReadFile(directory(), name);
  // A null clip is stored as well, so a file added later is not noticed until SetDirectory clears
  // the cache.
  cache_.emplace(std::string(name), clip);
  return clip;
}

void AudioClipLibrary::Add(AudioClip clip) {
  // The name is copied out first because the clip, name included, is moved into the shared object.
  // Handles given out earlier keep the clip they had.
  std::string name = clip.name;
  cache_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void AudioClipLibrary::SetDirectory(std::filesystem::path dir) {
  dir_ = std::move(dir);
  cache_.clear();
}

std::filesystem::path AudioClipLibrary::directory() const {
  return dir_.empty() ? AssetsDir() / "sounds" : dir_;
}

}  // namespace engine
