/*
 * Drives ParseAnimationClip with JSON text and AnimationClipLibrary with files in a temporary
 * folder, and checks both the clips that come back and what reaches the log. The parser tests need
 * no disk; the library tests write JSON into a clips folder first and then ask for clips by file
 * name without the extension. The log of recent lines is shared by the whole process, so a test
 * that counts lines has to clear it before the calls it measures.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/animation/animation_clip_library.h"
#include "engine/core/log.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Counts log lines, not occurrences: a line that holds the needle twice still adds one. Lines
// below atLeast are left out, so a test can tell a warning from an error about the same name.
int LinesMentioning(std::string_view needle, LogLevel atLeast) {
  int count = 0;
  for (const LogEntry& e : Log::Recent()) {
    count += e.level >= atLeast && e.text.find(needle) != std::string::npos ? 1 : 0;
  }
  return count;
}

// The events are authored as 1.5, 0.5, 0.5, 0, so the order expected below can only come from a
// stable sort by time. The event at 1.5 sits exactly on the clip's length and is accepted.
TEST(AnimationClipTest, ReadsEveryFieldAndSortsEventsByTime) {
  const auto clip = ParseAnimationClip(R"({"name": "Walking", "length": 1.5, "loop": true,
      "motion": "Walk", "events": [{"time": 1.5, "function": "End"}, {"time": 0.5, "function": "PlayActionLove"},
                 {"time": 0.5, "function": "Step"}, {"time": 0, "function": "Begin"}]})",
                                       "Walking");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Walking");
  EXPECT_FLOAT_EQ(clip->length, 1.5f);
  EXPECT_TRUE(clip->loop);
  EXPECT_EQ(clip->motion, MotionStyle::Walk);
  ASSERT_EQ(clip->events.size(), 4u);
  EXPECT_EQ(clip->events[0].function, "Begin");
  EXPECT_EQ(clip->events[1].function, "PlayActionLove");  // equal times keep authored order
  EXPECT_EQ(clip->events[2].function, "Step");
  EXPECT_EQ(clip->events[3].function, "End");
  EXPECT_FLOAT_EQ(clip->events[1].time, 0.5f);
}

TEST(AnimationClipTest, OnlyLengthIsRequired) {
  // The document has no name, so the clip takes the fallback passed as the second argument.
  const auto clip = ParseAnimationClip(R"({"length": 2})", "Idle");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Idle");
  EXPECT_FLOAT_EQ(clip->length, 2.f);
  EXPECT_FALSE(clip->loop);
  EXPECT_EQ(clip->motion, MotionStyle::Still);
  EXPECT_TRUE(clip->events.empty());
}

TEST(AnimationClipTest, EveryMotionIsReadByItsNameAndAnUnknownOneStandsStill) {
  // Walks the enum by number from 0 up to Lunge and sends each style through NameOf and back
  // through the parser. A style added after Lunge is not reached until this bound moves.
  for (int i = 0; i <= static_cast<int>(MotionStyle::Lunge); ++i) {
    const auto style = static_cast<MotionStyle>(i);
    const std::string json = R"({"length": 1, "motion": ")" + std::string(NameOf(style)) + R"("})";
    const auto clip = ParseAnimationClip(json, "Each");
    ASSERT_TRUE(clip) << json;
    EXPECT_EQ(clip->motion, style) << json;
  }
  // A newer asset in an older build: the clip still times its events, only the picture is
  // plainer.
  Log::ClearRecent();
  const auto clip = ParseAnimationClip(
      R"({"length": 1, "motion": "Cartwheel", "events": [{"time": 0.5, "function": "A"}]})", "New");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->motion, MotionStyle::Still);
  EXPECT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(LinesMentioning("Cartwheel", LogLevel::Warning), 1);
  EXPECT_FALSE(MotionStyleNamed("walk")) << "names are matched exactly";
}

// Each document breaks one rule and must give no clip. The numeric cases go past the sign: 1e308
// is a valid double but overflows a float, while 1e-30 is positive and fits in a float, yet is
// still too short. An event at 1.5 in a clip of length 1 lies past the end and fails the whole
// clip instead of being dropped.
TEST(AnimationClipTest, MalformedDocumentsAreRejectedAndLogged) {
  const char* const kCases[] = {
      "",
      "{\"length\": 1",
      "[1, 2]",
      "{}",
      R"({"length": "1"})",
      R"({"length": 0})",
      R"({"length": -1})",
      R"({"length": 1e308})",
      R"({"length": 1e-30})",
      R"({"length": 1, "name": 3})",
      R"({"length": 1, "loop": "yes"})",
      R"({"length": 1, "motion": 3})",
      R"({"length": 1, "events": {"time": 0, "function": "A"}})",
      R"({"length": 1, "events": [3]})",
      R"({"length": 1, "events": [{"function": "A"}]})",
      R"({"length": 1, "events": [{"time": "0", "function": "A"}]})",
      R"({"length": 1, "events": [{"time": 0.2}]})",
      R"({"length": 1, "events": [{"time": 0.2, "function": ""}]})",
      R"({"length": 1, "events": [{"time": 1.5, "function": "A"}]})",
      R"({"length": 1, "events": [{"time": -0.1, "function": "A"}]})",
      R"({"length": 1, "events": [{"time": 1e308, "function": "A"}]})",
  };
  for (const char* json : kCases) {
    SCOPED_TRACE(json);
    // Cleared for each document, so the count of one below belongs to this document alone. The
    // quoted name is the fallback, which is how a broken clip is identified in the log.
    Log::ClearRecent();
    EXPECT_FALSE(ParseAnimationClip(json, "Broken"));
    EXPECT_EQ(LinesMentioning("'Broken'", LogLevel::Error), 1);
  }
}

class AnimationClipLibraryTest : public ::testing::Test {
 protected:
  // The folder has to exist before Write is used, because opening a stream does not create
  // directories. The log is cleared last, so setup leaves nothing for the tests to count.
  void SetUp() override {
    std::filesystem::create_directories(clips());
    library_.SetDirectory(clips());
    Log::ClearRecent();
  }
  std::filesystem::path clips() const { return dir_.path() / "clips"; }
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(clips() / (name + ".json")) << json;
  }

  // Declared before library_, so the folder outlives the library that points into it.
  testing::TempDir dir_;
  AnimationClipLibrary library_;
};

TEST_F(AnimationClipLibraryTest, LoadsAClipOnceAndKeepsIt) {
  Write("Dance", R"({"length": 2, "loop": true})");
  const auto first = library_.Load("Dance");
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->length, 2.f);
  // The file now says 5, but the second Load must return the very same pointer, which shows that
  // the file is not read again.
  Write("Dance", R"({"length": 5})");
  EXPECT_EQ(library_.Load("Dance"), first);
}

TEST_F(AnimationClipLibraryTest, MissingAndMalformedFilesAreNoneAndLoggedOnce) {
  Write("Broken", "{not json");
  // Failures are remembered like successes: three rounds of asking leave one line for each name. A
  // missing file is a warning, a malformed one an error.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(library_.Load("Ghost"));
    EXPECT_FALSE(library_.Load("Broken"));
  }
  EXPECT_EQ(LinesMentioning("Ghost", LogLevel::Warning), 1);
  EXPECT_EQ(LinesMentioning("Broken", LogLevel::Error), 1);
}

TEST_F(AnimationClipLibraryTest, NamesThatAreNotPlainFileNamesNeverReachTheDisk) {
  // Real files that path-like names would reach if they were passed through.
  std::ofstream(dir_.path() / "Escape.json") << R"({"length": 1})";
  std::filesystem::create_directories(clips() / "sub");
  std::ofstream(clips() / "sub" / "Escape.json") << R"({"length": 1})";
  Write(".hidden", R"({"length": 1})");
  // The first four names are empty or hold a separator. The file .hidden does exist directly in
  // the clips folder, so its leading dot alone gets it refused.
  for (const char* name : {"", "../Escape", "sub/Escape", "..\\Escape", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(library_.Load(name));
  }
}

TEST_F(AnimationClipLibraryTest, ClipsBuiltInCodeAreFoundByName) {
  // Passed in as 0.4 then 0.1. Finding A in front shows that Add sorts events just as the parser
  // does.
  library_.Add(AnimationClip{"Love", 0.5f, false, {{0.4f, "B"}, {0.1f, "A"}}});
  const auto clip = library_.Load("Love");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events.front().function, "A");

  // A clip of zero length is refused by Add too, so the name stays unknown.
  library_.Add(AnimationClip{"Flat", 0.f});
  EXPECT_FALSE(library_.Load("Flat"));
}

TEST_F(AnimationClipLibraryTest, ChangingTheDirectoryForgetsWhatWasLoaded) {
  Write("Idle", R"({"length": 1})");
  const auto kept = library_.Load("Idle");
  ASSERT_TRUE(kept);
  testing::TempDir other;
  std::ofstream(other.path() / "Idle.json") << R"({"length": 3})";
  // Forgetting drops the library's own hold on the clip. The pointer in kept still owns the old
  // one, so a clip that is playing survives a change of directory.
  library_.SetDirectory(other.path());
  const auto reloaded = library_.Load("Idle");
  ASSERT_TRUE(reloaded);
  EXPECT_FLOAT_EQ(reloaded->length, 3.f);
  EXPECT_FLOAT_EQ(kept->length, 1.f);  // a holder keeps its clip
}

}  // namespace
}  // namespace engine
