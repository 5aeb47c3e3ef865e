/*
 * Simulates playback by arithmetic instead of mixing. A voice stores how far into its clip it was
 * at some real time, and its current position is worked out from that pair whenever it is asked
 * for. Changing the pitch or the pause state first settles the pair, because both alter how fast
 * the position moves. A finished voice can no longer be found, even before Update erases it.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {
namespace {
double Now() {
  return Time::realtimeSinceStartup();
}
}  // namespace

// With position 2, pitch 1.5 and 4 seconds since the last settling, this gives 2 + 4 * 1.5 = 8.
double SilentAudioBackend::Position(const Voice& v) const {
  return paused_ ? v.position : v.position + (Now() - v.since) * v.pitch;
}

void SilentAudioBackend::Settle(Voice& v) {
  // The position has to be taken before `since` moves, or the elapsed span would be lost.
  v.position = Position(v);
  v.since = Now();
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
  for (const Voice& v : voices_) {
    // A one-shot voice past its end counts as unknown, so a later SetPitch cannot bring it back.
    if (v.id == id) return (v.loop || Position(v) < v.duration) ? &v : nullptr;
  }
  return nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const SilentAudioBackend&>(*this).Find(id));
}

VoiceId SilentAudioBackend::Play(const AudioClipHandle& clip, const VoiceRequest& request) {
  if (!clip) return kNoVoice;
  const VoiceId id = next_++;
  voices_.push_back(
      Voice{id, clip->duration(), 0, Now(), request.volume, request.pitch, request.loop});
  // Dropping the oldest entry before adding keeps the history at kPlayedHistory or below.
  if (played_.size() >= kPlayedHistory) played_.pop_front();
  played_.push_back(PlayedVoice{id, clip->name, request.oneShot, request.loop, request.volume,
                                request.pitch, Time::time(), Now()});
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) {
    Settle(*v);
    v->pitch = pitch;
  }
}

void SilentAudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Bring positions up to date under the old state, so a held span never counts as played.
  for (Voice& v : voices_) Settle(v);
  paused_ = paused;
}

void SilentAudioBackend::Update() {
  std::erase_if(voices_, [&](const Voice& v) { return !v.loop && Position(v) >= v.duration; });
}

std::size_t SilentAudioBackend::playingCount() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                [&](const Voice& v) { return IsPlaying(v.id); }));
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : -1.f;
}

float SilentAudioBackend::PitchOf(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->pitch : -1.f;
}

}  // namespace engine
