/*
 * Plays clips through SDL_mixer and hands out voice ids that stand for mixer channels. Play finds
 * or converts a chunk in the device's format, starts it on a free channel and notes the new id in
 * channelVoice_, where later calls look the channel up. Open comes first, since it reads the
 * device format that the conversions need.
 */
#include "engine/render/gl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Clamping comes first, so 1.5 gives the full MIX_MAX_VOLUME and 0.5 gives half of it.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

int PitchStep(float pitch) {
  return std::max(1, static_cast<int>(std::lround((pitch > 0 ? pitch : 1.f) * 100)));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: no sound ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info("audio: no audio device opens ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  b->open_ = true;
  // The device may have opened with other values than those asked for; ChunkFor converts to these.
  Mix_QuerySpec(&b->deviceRate_, &b->deviceFormat_, &b->deviceChannels_);
  Mix_AllocateChannels(kChannels);
  Log::Info("audio: {} Hz, {} channels, through {}", b->deviceRate_, b->deviceChannels_,
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "an unknown driver");
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Channels read the converted samples, so they stop before the chunks and their buffers go.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A 22050 Hz clip at step 200 is declared as 44100 Hz, so on a 44100 Hz device it lasts half as
// long and sounds an octave higher.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipHandle& clip, float pitch) {
  const int step = PitchStep(pitch);
  const auto key = std::make_pair(clip.get(), step);
  if (auto it = converted_.find(key); it != converted_.end()) return it->second.chunk;

  const SDL_AudioFormat from = clip->bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  // Played faster by claiming the samples were recorded at a higher rate.
  const int rate = std::max(1, static_cast<int>(std::lround(clip->sampleRate * step / 100.0)));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(clip->channels), rate, deviceFormat_,
                        static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
    Log::Warning("audio: cannot convert '{}' for the device: {}", clip->name, SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  // SDL converts in place and may need up to len_mult times the source length on the way.
  c.pcm.resize(clip->samples.size() * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(c.pcm.data(), clip->samples.data(), clip->samples.size());
  cvt.buf = c.pcm.data();
  cvt.len = static_cast<int>(clip->samples.size());
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("audio: cannot convert '{}' for the device: {}", clip->name, SDL_GetError());
    return nullptr;
  }
  c.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk points into pcm without copying it. Moving c into the map keeps the vector's heap
  // buffer, so the pointer stays valid.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (!c.chunk) return nullptr;
  return converted_.emplace(key, std::move(c)).first->second.chunk;
}

// A finished sound leaves its id in the table until the channel is reused, so a result of 0 or
// more does not prove that it still plays.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channelVoice_[static_cast<std::size_t>(ch)] == voice) return ch;
  }
  return -1;
}

VoiceId SdlAudioBackend::Play(const AudioClipHandle& clip, const VoiceRequest& request) {
  if (!clip || clip->samples.empty()) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip, request.pitch);
  if (!chunk) return kNoVoice;
  const int ch = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return kNoVoice;  // every channel is busy
  // A channel keeps the volume of its previous sound, so it is set on each start.
  Mix_Volume(ch, MixVolume(request.volume));
  // A sound started during a pause waits with the others for SetPaused(false).
  if (paused_) Mix_Pause(ch);
  const VoiceId voice = next_++;
  channelVoice_[static_cast<std::size_t>(ch)] = voice;
  return voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = kNoVoice;
}

// A paused voice still counts as playing, because Mix_Playing ignores pauses.
bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0 && Mix_Playing(ch)) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::SetPitch(VoiceId /*voice*/, float /*pitch*/) {
  // SDL_mixer cannot resample a chunk while it plays; the next Play takes the new pitch.
}

void SdlAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixVolume(volume));
}

}  // namespace engine::gl
