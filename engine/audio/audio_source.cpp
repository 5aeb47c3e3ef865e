/*
 * Plays clips on one main voice plus a list of one-shots, holding just their backend ids. Enabling
 * a source adds it to the AudioSystem, which then calls Sync each frame to drop ended voices and
 * push changed volume and pitch; disabling it stops its voices and removes it. The last applied
 * values are remembered so that unchanged fields cost no backend calls.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioBackend& AudioSource::Backend() const {
  return gameObject().world().GetSystem<AudioSystem>().backend();
}

// The product is clamped, not its factors: volume 0.25 at scale 2 gives 0.5, and volume 0.8 at
// scale 2 gives 1. A non-finite product is silent.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  const float v = volume * scale;
  return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Keeps the rate above zero as the backend requires: pitch 0 or -1 becomes 0.01, and a non-finite
// pitch becomes 1.
float AudioSource::EffectivePitch() const {
  return std::isfinite(pitch) ? std::max(pitch, kMinPitch) : 1.f;
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // Once per source: a script calling this every frame should not flood the log.
  if (!warnedOff_) {
    warnedOff_ = true;
    Log::Warning("{} on the switched-off audio source of '{}' is ignored", what, gameObject().name);
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioBackend& backend = Backend();
  if (voice_ != kNoVoice) backend.Stop(voice_);
  // The old voice is stopped and forgotten before the clip check, so Play with no clip still
  // silences the main voice.
  voice_ = kNoVoice;
  if (!clip) return;
  appliedVolume_ = EffectiveVolume(1);
  appliedPitch_ = EffectivePitch();
  voice_ = backend.Play(clip, VoiceRequest{appliedVolume_, appliedPitch_, loop, false});
}

void AudioSource::PlayOneShot(const AudioClipHandle& oneShotClip, float volumeScale) {
  if (!CanPlay("PlayOneShot") || !oneShotClip) return;
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
  const VoiceId v = Backend().Play(
      oneShotClip, VoiceRequest{EffectiveVolume(scale), EffectivePitch(), false, true});
  // The scale is kept so that Sync can recompute this voice's volume when the source's volume or
  // mute changes.
  if (v != kNoVoice) oneShots_.push_back(OneShot{v, scale});
}

void AudioSource::Stop() {
  AudioBackend& backend = Backend();
  if (voice_ != kNoVoice) backend.Stop(voice_);
  voice_ = kNoVoice;
  for (const OneShot& s : oneShots_) backend.Stop(s.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return voice_ != kNoVoice && Backend().IsPlaying(voice_);
}

std::size_t AudioSource::oneShotsPlaying() const {
  const AudioBackend& backend = Backend();
  return static_cast<std::size_t>(
      std::count_if(oneShots_.begin(), oneShots_.end(),
                    [&](const OneShot& s) { return backend.IsPlaying(s.voice); }));
}

void AudioSource::OnEnable() {
  gameObject().world().GetSystem<AudioSystem>().Add(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  gameObject().world().GetSystem<AudioSystem>().Remove(*this);
}

void AudioSource::Sync(AudioBackend& backend) {
  // Ended voices go first, so the updates below reach just those still playing.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
  if (voice_ != kNoVoice && !backend.IsPlaying(voice_)) voice_ = kNoVoice;
  const float v = EffectiveVolume(1);
  const float p = EffectivePitch();
  // The applied values start at -1, which neither effective value can equal, so the first Sync
  // gets past this test.
  if (v == appliedVolume_ && p == appliedPitch_) return;
  if (voice_ != kNoVoice) {
    backend.SetVolume(voice_, v);
    backend.SetPitch(voice_, p);
  }
  for (const OneShot& s : oneShots_) {
    backend.SetVolume(s.voice, EffectiveVolume(s.scale));
    backend.SetPitch(s.voice, p);
  }
  appliedVolume_ = v;
  appliedPitch_ = p;
}

// Does not call Stop: ids are unique within one backend, so an old id could name an unrelated
// voice in the new one.
void AudioSource::ForgetVoices() {
  voice_ = kNoVoice;
  oneShots_.clear();
}

}  // namespace engine
