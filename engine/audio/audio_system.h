// AudioSystem: owns the world's audio backend (silent unless the composition root plugs in
// a real one), the sound library, and the listener-level volume and pause. Once a frame,
// after game code has run, it brings playing voices up to date with their sources.
// Lives as long as the world; reach it with World::Current().GetSystem<AudioSystem>().
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Replaces the backend (null: a silent one). The old backend is destroyed with the voices
  // it played; sources start from silence. The listener's pause and volume carry over.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Valid until the next SetBackend.
  AudioBackend& backend() { return *backend_; }

  AudioClipLibrary& clips() { return clips_; }
  // Shorthand for clips().Load(name): the sound in <assets>/sounds/<name>.wav, or null.
  AudioClipHandle LoadClip(std::string_view name) { return clips_.Load(name); }

  // Holds every voice (app pause); sounds started meanwhile wait too.
  void SetPaused(bool paused);
  // The app going to the background holds every voice; coming back resumes them.
  void OnApplicationPause(bool paused) override { SetPaused(paused); }
  bool paused() const { return paused_; }
  // The listener's volume over everything, 0..1.
  void SetVolume(float volume);
  float volume() const { return volume_; }

  void Render() override;

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  AudioClipLibrary clips_;
  std::vector<Ref<AudioSource>> sources_;  // the active and enabled ones
  bool paused_ = false;
  float volume_ = 1;
};

}  // namespace engine
