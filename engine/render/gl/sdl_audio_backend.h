// SdlAudioBackend: the window player's sound, through SDL2_mixer on the default audio device.
// Each clip is converted once per pitch to the device's format (a pitch is played by
// resampling, in steps of 1 %) and mixed on one of kChannels channels; a voice is a channel
// while it still plays that clip. SDL_mixer calls nothing back: whether a voice still plays is
// asked from the main thread, so no game code ever runs on the mixer's thread. A playing
// voice keeps its pitch; SetPitch applies from the voice's next Play.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::gl {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // The backend on the default device; null (logged) when no audio device opens, so the
  // caller keeps the silent one.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Play(const AudioClipHandle& clip, const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;

  // Clips converted so far (one per clip and pitch step).
  std::size_t convertedCount() const { return converted_.size(); }

 private:
  SdlAudioBackend() = default;
  struct Converted {
    AudioClipHandle clip;  // kept so the key's address is never reused while cached
    std::vector<std::uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClipHandle& clip, float pitch);
  int ChannelOf(VoiceId voice) const;

  int deviceRate_ = 44100;
  std::uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 2;
  std::map<std::pair<const AudioClip*, int>, Converted> converted_;
  std::vector<VoiceId> channelVoice_ = std::vector<VoiceId>(kChannels, kNoVoice);
  VoiceId next_ = 1;
  bool paused_ = false;
  bool open_ = false;
};

}  // namespace engine::gl
