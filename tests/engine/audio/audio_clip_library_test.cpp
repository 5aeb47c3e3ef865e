/*
 * Checks how sounds are looked up by name, with a fresh temporary sounds folder for each test. The
 * fixture points the library at that folder and clears the recent log before the body runs, so log
 * counts start from zero. Clips come from WAV bytes written to disk or from an in-memory clip
 * given to Add, and both are fetched through Load.
 */
#include "engine/audio/audio_clip_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using namespace engine::testing;

int LinesMentioning(std::string_view needle) {
  int count = 0;
  for (const LogEntry& e : Log::Recent()) count += e.text.find(needle) != std::string::npos;
  return count;
}

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(sounds());
    library_.SetDirectory(sounds());
    Log::ClearRecent();
  }
  std::filesystem::path sounds() const { return dir_.path() / "sounds"; }

  TempDir dir_;
  AudioClipLibrary library_;
};

TEST_F(AudioClipLibraryTest, LoadsASoundOnceAndSharesIt) {
  WriteFile(sounds() / "Shot.wav", PcmWav(1, 8000, 16, 2000));
  const AudioClipHandle first = library_.Load("Shot");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "Shot");
  EXPECT_DOUBLE_EQ(first->duration(), 0.25);
  // The file now holds one second of sound, 8000 / 8000, so an equal handle shows that the second
  // Load did not build a new clip.
  WriteFile(sounds() / "Shot.wav", PcmWav(1, 8000, 16, 8000));
  EXPECT_EQ(library_.Load("Shot"), first);
}

TEST_F(AudioClipLibraryTest, MissingMalformedAndPathLikeNamesAreNoneAndLoggedOnce) {
  WriteFile(sounds() / "Broken.wav", Bytes{'R', 'I', 'F', 'F'});
  // A playable file really exists one level above the sounds folder, so "../Escape" is refused for
  // its name and not for want of a file.
  WriteFile(dir_.path() / "Escape.wav", PcmWav(1, 8000, 16, 10));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(library_.Load("Ghost"));
    EXPECT_FALSE(library_.Load("Broken"));
    EXPECT_FALSE(library_.Load("../Escape"));
  }
  EXPECT_EQ(LinesMentioning("Ghost"), 1);
  EXPECT_EQ(LinesMentioning("Broken"), 1);
  EXPECT_EQ(LinesMentioning("Escape"), 1);
}

TEST_F(AudioClipLibraryTest, SoundsMadeInCodeAreFoundByName) {
  library_.Add(AudioClip{"Beep", 1, 1000, 8, Bytes(500, 128)});
  const AudioClipHandle clip = library_.Load("Beep");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->duration(), 0.5);
}

}  // namespace
}  // namespace engine
