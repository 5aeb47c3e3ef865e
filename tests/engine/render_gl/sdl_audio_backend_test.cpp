/*
 * Runs the audio mixer without a sound card and checks voice ids, the channel limit, pausing,
 * pitch conversion and refused clips. The driver is chosen through an environment variable, so it
 * must be set before Open; TearDown closes the backend before removing it again.
 */
#include "engine/render/gl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace engine::gl {
namespace {

AudioClipHandle Tone(double seconds, int rate = 22050) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->channels = 1;
  clip->sampleRate = rate;
  clip->bitsPerSample = 16;
  // Two bytes per 16-bit mono sample: 0.5 s at 22050 Hz is 11025 samples, or 22050 bytes. The cast
  // drops a partial sample before doubling, which keeps the byte count even.
  clip->samples.assign(static_cast<std::size_t>(seconds * rate) * 2, 0x10);
  return clip;
}

// SDL's dummy driver mixes like a sound card that nobody hears, so the mixer logic runs on
// any machine.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = SdlAudioBackend::Open();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // backend.
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override {
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, AVoicePlaysUntilStoppedAndIdsAreNeverReused) {
  // Five seconds is far longer than the loop takes, so a voice that stops playing did so because
  // of Stop.
  const AudioClipHandle clip = Tone(5);
  std::set<VoiceId> seen;
  for (int i = 0; i < 3; ++i) {
    const VoiceId v = backend->Play(clip, {});
    ASSERT_NE(v, kNoVoice);
    EXPECT_TRUE(seen.insert(v).second) << "voice ids are not reused";
    EXPECT_TRUE(backend->IsPlaying(v));
    backend->Stop(v);
    EXPECT_FALSE(backend->IsPlaying(v));
    backend->Stop(v);  // stopping twice does nothing
  }
  EXPECT_FALSE(backend->IsPlaying(kNoVoice));
  EXPECT_FALSE(backend->IsPlaying(12345));
}

TEST_F(SdlAudioBackendTest, APausedVoiceStillCountsAsPlayingAndAFullMixerRefusesMore) {
  const AudioClipHandle clip = Tone(5);
  backend->SetPaused(true);
  const VoiceId held = backend->Play(clip, {.loop = true});
  EXPECT_TRUE(backend->IsPlaying(held)) << "a voice started while paused waits, still playing";
  backend->SetPaused(false);
  EXPECT_TRUE(backend->IsPlaying(held));
  // Counting starts at 1 because the held voice already has a channel; the loop fills the other
  // kChannels - 1.
  for (int i = 1; i < SdlAudioBackend::kChannels; ++i) EXPECT_NE(backend->Play(clip, {}), kNoVoice);
  EXPECT_EQ(backend->Play(clip, {}), kNoVoice) << "every channel is busy";
  backend->Stop(held);
  EXPECT_NE(backend->Play(clip, {}), kNoVoice) << "a stopped voice frees its channel";
}

TEST_F(SdlAudioBackendTest, EachPitchStepIsConvertedOnceAndBadClipsAreRefused) {
  const AudioClipHandle clip = Tone(0.5);
  backend->Play(clip, {.pitch = 1.2f});
  backend->Play(clip, {.pitch = 1.2f});
  backend->Play(clip, {.pitch = 0.8f});
  // Three plays use two different pitches: the second play at 1.2 reuses the first conversion, and
  // 0.8 needs its own.
  EXPECT_EQ(backend->convertedCount(), 2u);
  // A clip with no samples set and a null handle are both answered with kNoVoice.
  auto empty = std::make_shared<AudioClip>();
  EXPECT_EQ(backend->Play(empty, {}), kNoVoice);
  EXPECT_EQ(backend->Play(nullptr, {}), kNoVoice);
}

TEST(SdlAudioBackendOpenTest, NoDeviceMeansNoBackendAndNoCrash) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::gl
