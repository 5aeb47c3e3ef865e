// AudioSource: a component that plays clips through the world's AudioSystem. It has one
// main voice (Play restarts it) and any number of overlapping one-shots. Only an active,
// enabled source sounds: switching it or its object off stops everything it plays.
// Voices run on real time (timeScale does not slow them); app pause holds them.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  std::string_view TypeName() const override { return "AudioSource"; }

  AudioClipHandle clip;     // what Play plays
  float volume = 1;         // 0..1; changes reach playing voices within the frame
  float pitch = 1;          // playback rate, at least kMinPitch; live like volume
  bool loop = false;        // read when Play starts the main voice
  bool mute = false;        // silences without stopping (voices keep their place)
  bool playOnAwake = true;  // Play each time the source becomes active and enabled

  static constexpr float kMinPitch = 0.01f;

  // Authored fields for scene files and copies; the clip is named by its sound file.
  template <class S>
  static void Fields(S& f) {
    f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch)(
        "loop", &AudioSource::loop)("mute", &AudioSource::mute)("playOnAwake",
                                                                &AudioSource::playOnAwake);
  }

  // Starts `clip` from its beginning on the main voice, stopping what that voice played.
  // Logged and ignored when the source is off; nothing happens without a clip.
  void Play();
  // Plays `oneShotClip` once at volume × volumeScale alongside whatever else this source
  // plays; the main voice is left alone. Off sources ignore it (logged).
  void PlayOneShot(const AudioClipHandle& oneShotClip, float volumeScale = 1);
  // Stops the main voice and every one-shot.
  void Stop();
  // True while the main voice sounds (one-shots do not count; a held voice does).
  bool isPlaying() const;
  // One-shots still sounding.
  std::size_t oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1;
  };

  AudioBackend& Backend() const;
  bool CanPlay(const char* what);
  float EffectiveVolume(float scale) const;
  float EffectivePitch() const;
  // Pushes field changes to the live voices and drops ended one-shots (once a frame).
  void Sync(AudioBackend& backend);
  // The backend was replaced: the old voices went with it.
  void ForgetVoices();

  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = -1;
  float appliedPitch_ = -1;
  bool warnedOff_ = false;
};

}  // namespace engine
