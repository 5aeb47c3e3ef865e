// SilentAudioBackend: plays nothing but behaves like a mixer with unlimited channels — a
// voice counts as playing for its clip's duration / pitch of real time (Time's
// realtimeSinceStartup, so it goes on while timeScale is 0 and holds while paused) — and
// records the voices it started, so headless runs and tests can see what would be heard.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// One Play, as it was asked for.
struct PlayedVoice {
  VoiceId voice = kNoVoice;
  std::string clip;
  bool oneShot = false;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  double gameTime = 0;  // Time::time() when it started, seconds
  double realTime = 0;  // Time::realtimeSinceStartup() when it started, seconds
};

class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId Play(const AudioClipHandle& clip, const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void Update() override;

  // The voices started, oldest first; entries stay after their voice ends. Only the latest
  // kPlayedHistory are kept, so a headless run of any length plays in the same memory.
  static constexpr std::size_t kPlayedHistory = 1024;
  const std::deque<PlayedVoice>& played() const { return played_; }
  std::size_t playingCount() const;
  // The volume a live voice has now (after SetVolume), or -1 for an ended or unknown voice.
  float VolumeOf(VoiceId voice) const;
  float PitchOf(VoiceId voice) const;
  bool paused() const { return paused_; }
  float masterVolume() const { return masterVolume_; }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    double duration = 0;  // seconds of clip at pitch 1
    double position = 0;  // seconds of clip played up to `since`
    double since = 0;     // real time `position` was last brought up to date
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };
  double Position(const Voice& v) const;
  void Settle(Voice& v);
  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id);

  std::vector<Voice> voices_;
  std::deque<PlayedVoice> played_;
  VoiceId next_ = 1;
  bool paused_ = false;
  float masterVolume_ = 1;
};

}  // namespace engine
