// AudioBackend: what the AudioSystem asks of whatever makes sound (SDL2_mixer in the window
// player, SilentAudioBackend headless). Every call comes from the main thread; a backend
// that learns on its own thread that a voice ended must keep IsPlaying answerable from the
// main thread (a guarded flag, or a task posted through MainThread::Post), never call
// game code from the mixer thread.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// Names one playing sound. 0 is never a voice; ids are not reused by a backend.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceRequest {
  float volume = 1;      // 0..1, mute and one-shot scale already applied
  float pitch = 1;       // playback rate, > 0: a voice lasts duration / pitch seconds
  bool loop = false;     // a looping voice plays until stopped
  bool oneShot = false;  // started by PlayOneShot (backends may mix these differently)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` (never null). Returns kNoVoice when it cannot play (no free channel, no
  // device). The backend may keep `clip` until the voice ends. A voice started while the
  // backend is paused waits for SetPaused(false).
  virtual VoiceId Play(const AudioClipHandle& clip, const VoiceRequest& request) = 0;
  // Stopping an ended or unknown voice does nothing.
  virtual void Stop(VoiceId voice) = 0;
  // True until the voice ends or is stopped; a paused voice still counts as playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  // Holds every voice where it is (app pause); new voices start held.
  virtual void SetPaused(bool paused) = 0;
  // The listener's volume, 0..1, over every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // Once a frame, on the main thread, after game code ran (reap ended voices, etc.).
  virtual void Update() {}
};

}  // namespace engine
