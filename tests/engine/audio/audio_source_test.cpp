/*
 * Drives an audio source through a silent backend that records the voices it is asked to start,
 * then compares that record with what the source and backend report as playing. The world owns the
 * audio system, which owns the backend, and time moves only when a test steps the world in frames
 * of 0.25 s. Plays and stops show at once, while changed volume, mute and pitch fields are checked
 * after a frame has run. Tests that change the time scale put it back to 1 before they end.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/object_builder.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using namespace engine::testing;

// A clip of `seconds` at 1000 frames a second, made in code.
AudioClipHandle Clip(const char* name, double seconds) {
  // The format is mono with one byte a sample, so bytes equal frames: 0.25 s gives 250 bytes.
  return std::make_shared<const AudioClip>(
      AudioClip{name, 1, 1000, 8, Bytes(static_cast<std::size_t>(seconds * 1000), 128)});
}

// Quarter-second frames keep every voice's end on a frame boundary. The source starts
// without playOnAwake so each test decides when it plays.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<SilentAudioBackend>();
    // The raw pointer is taken before the move, because ownership passes to the audio system while
    // the tests go on reading the record. The backend is installed before the source exists, so
    // the source's voices land in that record.
    silent_ = backend.get();
    Audio().SetBackend(std::move(backend));
    object_ = &GameObject::Create("Speaker");
    source_ = object_->AddComponent<AudioSource>();
    // A source left at the default starts its clip each time it comes on, which would add voices
    // to the record whenever a test switches the object off and on.
    source_->playOnAwake = false;
    source_->clip = Clip("Music", 1);
  }

  AudioSystem& Audio() { return tw_.world().GetSystem<AudioSystem>(); }
  const std::deque<PlayedVoice>& Played() const { return silent_->played(); }

  TestWorld tw_{0.25};
  SilentAudioBackend* silent_ = nullptr;
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheVoiceAndRestartsTheSourcesOwnVoice) {
  source_->volume = 0.5f;
  source_->pitch = 1.5f;
  source_->loop = true;
  tw_.Frames(2);
  Time::SetTimeScale(0.5f);
  tw_.Frames(2);
  source_->Play();
  ASSERT_EQ(Played().size(), 1u);
  const PlayedVoice first = Played()[0];
  EXPECT_EQ(first.clip, "Music");
  EXPECT_FALSE(first.oneShot);
  EXPECT_TRUE(first.loop);
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  EXPECT_FLOAT_EQ(first.pitch, 1.5f);
  // Four frames have passed, two at full speed and two at half: real time is 4 x 0.25 = 1.0, game
  // time 2 x 0.25 + 2 x 0.125 = 0.75.
  EXPECT_DOUBLE_EQ(first.realTime, 1.0);
  EXPECT_DOUBLE_EQ(first.gameTime, 0.75);
  EXPECT_TRUE(source_->isPlaying());

  source_->Play();
  ASSERT_EQ(Played().size(), 2u);
  // The second Play ends the source's earlier voice instead of layering over it, so two entries
  // stand in the record but one voice sounds.
  EXPECT_FALSE(silent_->IsPlaying(first.voice));
  EXPECT_TRUE(silent_->IsPlaying(Played()[1].voice));
  EXPECT_EQ(silent_->playingCount(), 1u);
  Time::SetTimeScale(1);
}

// A long headless run keeps only the latest voices: memory stays flat however long it plays.
TEST_F(AudioSourceTest, TheRecordOfPlayedVoicesKeepsTheLatestOnly) {
  const std::size_t plays = SilentAudioBackend::kPlayedHistory + 5;
  for (std::size_t i = 0; i < plays; ++i) source_->PlayOneShot(source_->clip);
  ASSERT_EQ(Played().size(), SilentAudioBackend::kPlayedHistory);
  // Voice ids run from 1 in the order of play, so with 5 plays more than the record holds, ids 1
  // to 5 are gone and 6 is the oldest left.
  EXPECT_EQ(Played().front().voice, 6u) << "the five oldest went first";
  EXPECT_EQ(Played().back().voice, plays);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheMainVoiceUntilStop) {
  source_->volume = 0.8f;
  source_->Play();
  const AudioClipHandle shot = Clip("Shot", 0.5);
  source_->PlayOneShot(shot, 0.5f);
  source_->PlayOneShot(shot);
  ASSERT_EQ(Played().size(), 3u);
  EXPECT_EQ(silent_->playingCount(), 3u);
  EXPECT_TRUE(silent_->IsPlaying(Played()[0].voice));
  EXPECT_TRUE(Played()[1].oneShot);
  EXPECT_FALSE(Played()[1].loop);
  EXPECT_EQ(Played()[1].clip, "Shot");
  // A one-shot's volume is the source volume times its own scale: 0.8 x 0.5 = 0.4 for the first
  // shot, and 0.8 for the second, which passes no scale.
  EXPECT_FLOAT_EQ(Played()[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(Played()[2].volume, 0.8f);
  EXPECT_EQ(source_->oneShotsPlaying(), 2u);

  tw_.Frames(2);  // the shots end, the music goes on
  EXPECT_EQ(source_->oneShotsPlaying(), 0u);
  EXPECT_TRUE(source_->isPlaying());

  // The music still has half a second left, so Stop has both a main voice and a one-shot to end
  // here.
  source_->PlayOneShot(shot);
  source_->Stop();
  EXPECT_EQ(silent_->playingCount(), 0u);
  EXPECT_FALSE(source_->isPlaying());
}

// One row of the voice length table, for the fixture's one-second clip. A non-zero endsAfter must
// be a multiple of the 0.25 s frame, because the test looks one frame before the end and again at
// it: pitch 0.5 gives 1 / 0.5 = 2.0, checked at 1.75 and 2.0.
struct LengthCase {
  float pitch;
  bool loop;
  double endsAfter;  // real seconds; 0 for never
};

TEST_F(AudioSourceTest, AVoiceEndsAfterItsDurationOverPitchOnRealTime) {
  const LengthCase kCases[] = {{1, false, 1.0}, {2, false, 0.5}, {0.5f, false, 2.0}, {1, true, 0}};
  Time::SetTimeScale(0);  // game time stands still; sound does not
  for (const LengthCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << (c.loop ? " looping" : ""));
    source_->pitch = c.pitch;
    source_->loop = c.loop;
    source_->Play();
    if (c.endsAfter == 0) {
      // Ten seconds is ten times the clip's length, so a voice that did not loop would have ended
      // long before.
      tw_.Advance(10);
      EXPECT_TRUE(source_->isPlaying());
      continue;
    }
    tw_.Advance(c.endsAfter - 0.25);
    EXPECT_TRUE(source_->isPlaying());
    tw_.Frames(1);
    EXPECT_FALSE(source_->isPlaying());
  }
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsVoicesAndTheirRemainingTime) {
  source_->Play();
  tw_.Frames(2);
  Audio().SetPaused(true);
  source_->PlayOneShot(Clip("Shot", 0.25));  // starts held
  // The music has 0.5 s left and the shot 0.25 s. Five seconds under pause would outlast both if
  // their time still ran. After the pause the first frame uses up the shot and leaves the music
  // 0.25 s, which the second frame uses up.
  tw_.Advance(5);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->oneShotsPlaying(), 1u);
  Audio().SetPaused(false);
  tw_.Frames(1);
  EXPECT_EQ(source_->oneShotsPlaying(), 0u);
  EXPECT_TRUE(source_->isPlaying());
  tw_.Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffSourcesNeitherPlayNorKeepPlaying) {
  source_->SetEnabled(false);
  source_->Play();
  source_->PlayOneShot(Clip("Shot", 1));
  // This is the other way of being off: the component is enabled again but its object is inactive,
  // and Play must still start nothing.
  object_->SetActive(false);
  source_->SetEnabled(true);
  source_->Play();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(Log::Contains("switched-off audio source"));

  object_->SetActive(true);
  source_->Play();
  // A main voice and a one-shot both run now, so switching the object off has to silence both
  // kinds.
  source_->PlayOneShot(Clip("Shot", 1));
  object_->SetActive(false);
  EXPECT_EQ(silent_->playingCount(), 0u);

  object_->SetActive(true);
  // The same is checked for switching off the component alone, with its object left active.
  source_->Play();
  source_->SetEnabled(false);
  EXPECT_EQ(silent_->playingCount(), 0u);
  EXPECT_FALSE(source_->isPlaying());

  Destroy(object_);
  // Destroy takes effect when the frame ends, so one frame runs before the count is read.
  tw_.Frames(1);
  EXPECT_EQ(silent_->playingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceComesOn) {
  auto& other = GameObject::Create("Ambience");
  // The object is switched off first so that the clip and loop flag are in place before the source
  // comes on. playOnAwake is left at its default here.
  other.SetActive(false);
  auto* ambience = other.AddComponent<AudioSource>();
  ambience->clip = Clip("Wind", 3);
  ambience->loop = true;
  EXPECT_TRUE(Played().empty());
  other.SetActive(true);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "Wind");
  other.SetActive(false);
  other.SetActive(true);
  EXPECT_EQ(Played().size(), 2u);
  // The first voice ended when the object went off, so the second start leaves one voice sounding,
  // not two.
  EXPECT_EQ(silent_->playingCount(), 1u);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchChangesReachPlayingVoicesWithinTheFrame) {
  source_->volume = 0.5f;
  source_->Play();
  source_->PlayOneShot(Clip("Shot", 5), 0.5f);
  const VoiceId music = Played()[0].voice;
  const VoiceId shot = Played()[1].voice;
  source_->mute = true;
  tw_.Frames(1);
  EXPECT_FLOAT_EQ(silent_->VolumeOf(music), 0.f);
  EXPECT_FLOAT_EQ(silent_->VolumeOf(shot), 0.f);
  // Mute takes the volume to 0 but does not stop the voice, so its time keeps running.
  EXPECT_TRUE(source_->isPlaying());
  source_->mute = false;
  source_->volume = 1;
  source_->pitch = 2;
  tw_.Frames(1);
  EXPECT_FLOAT_EQ(silent_->VolumeOf(music), 1.f);
  // The shot keeps the scale it was started with, so the new source volume gives 1 x 0.5, while
  // the music takes the source volume as it is.
  EXPECT_FLOAT_EQ(silent_->VolumeOf(shot), 0.5f);
  EXPECT_FLOAT_EQ(silent_->PitchOf(music), 2.f);
  // 0.5 s of the one-second clip played at pitch 1; the other half takes 0.25 s at pitch 2.
  tw_.Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, AClipLoadedFromTheSoundsFolderPlaysForItsLength) {
  TempDir sounds;
  // Length counts frames and not samples, so stereo does not double it: 6000 / 8000 = 0.75 s,
  // which is three frames of the test world.
  WriteFile(sounds.path() / "Hit.wav", PcmWav(2, 8000, 16, 6000));
  Audio().clips().SetDirectory(sounds.path());
  source_->clip = Audio().LoadClip("Hit");
  ASSERT_TRUE(source_->clip);
  source_->Play();
  EXPECT_EQ(Played().back().clip, "Hit");
  tw_.Advance(0.5);
  EXPECT_TRUE(source_->isPlaying());
  tw_.Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, APluggedInBackendTakesOverAndInheritsTheListenerState) {
  source_->Play();
  Audio().SetVolume(0.25f);
  Audio().SetPaused(true);
  auto next = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* replacement = next.get();
  Audio().SetBackend(std::move(next));
  EXPECT_EQ(&Audio().backend(), replacement);
  // The test set pause and volume before this backend was installed, so the audio system must have
  // handed them on during the swap.
  EXPECT_TRUE(replacement->paused());
  EXPECT_FLOAT_EQ(replacement->masterVolume(), 0.25f);
  EXPECT_FALSE(source_->isPlaying());  // the old voice went with the old backend
  source_->Play();
  ASSERT_EQ(replacement->played().size(), 1u);
  EXPECT_TRUE(source_->isPlaying());
  tw_.Frames(1);

  Audio().SetBackend(nullptr);  // falls back to silence rather than to nothing
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio().backend()), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(AudioSourceTest, ASourceDescribedInAnObjectTreeFindsItsClipByNameAndIsCopiedWithIt) {
  RegisterEngineComponents();
  RegisterAudioComponents();
  TempDir sounds;
  WriteFile(sounds.path() / "Hit.wav", PcmWav(1, 8000, 16, 4000));
  // The description names its clip only as a string, so the folder has to be set before the fields
  // are applied and the name is looked up.
  Audio().clips().SetDirectory(sounds.path());
  const Json description = Json::parse(R"({"name": "Bow", "components": [
      {"type": "AudioSource", "fields": {"clip": "Hit", "volume": 0.5, "loop": true,
                                          "playOnAwake": false}}]})");
  ObjectBuilder builder(tw_.world(), *tw_.world().activeScene(), "test", true);
  GameObject* bow = builder.Build(description, nullptr);
  builder.ApplyFields();
  tw_.world().FinishConstruction(*bow);
  auto* source = bow->GetComponent<AudioSource>();
  ASSERT_TRUE(source && source->clip);
  EXPECT_EQ(source->clip->name, "Hit");
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(source->loop);
  // Instantiate is given the component and returns the copy's component, so the two clip handles
  // can be compared directly.
  auto* copy = Instantiate(*source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, source->clip) << "the copy shares the loaded clip";
}

}  // namespace
}  // namespace engine
