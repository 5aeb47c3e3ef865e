/*
 * Connects the registered audio sources to one backend and keeps the listener's pause and volume.
 * Sources add and remove themselves as they are switched on and off, and Render syncs each live
 * one before letting the backend update.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (const Ref<AudioSource>& r : sources_) {
    // Sources drop their ids before the old backend is destroyed, so none is used on its
    // replacement.
    if (AudioSource* s = r.get()) s->ForgetVoices();
  }
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // A new backend knows nothing of the listener's state, so both settings are applied again.
  backend_->SetPaused(paused_);
  backend_->SetMasterVolume(volume_);
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  backend_->SetMasterVolume(volume_);
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.emplace_back(source);
  }
}

void AudioSystem::Remove(AudioSource& source) {
  // Also clears out references whose source no longer exists.
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void AudioSystem::Render() {
  // Walking a copy keeps the iteration valid even if the source list changes meanwhile.
  const std::vector<Ref<AudioSource>> sources = sources_;
  for (const Ref<AudioSource>& r : sources) {
    if (AudioSource* s = r.get()) s->Sync(*backend_);
  }
  backend_->Update();
}

}  // namespace engine
