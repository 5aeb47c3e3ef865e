// The log's rich-text tags: shown as colours at a terminal, taken out everywhere else.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_world.h"

namespace engine {
namespace {

// Each case gives a line as written and the plain text that must remain. A tag goes only if its
// name and value are both understood: hex colours of three, six or eight digits vanish, while the
// five-digit #12345 stays as text. In "<<b>x</b>>" the outer brackets belong to no tag, so "<x>"
// is left.
TEST(LogRichText, TagsAreTakenOutAndEverythingElseStays) {
  struct Case {
    const char* written;
    const char* plain;
  };
  const Case cases[] = {
      {"<color=white>hello</color>", "hello"},
      {"[<color=green>Common</color>] <color=white>Initialize Helper</color>",
       "[Common] Initialize Helper"},
      {"<b>bold</b> <i>slanted</i> <size=40>big</size>", "bold slanted big"},
      {"<color=#ff8800>hex</color> <color=#f80>short</color> <color=#FF880080>alpha</color>",
       "hex short alpha"},
      {"<color=\"red\">quoted</color>", "quoted"},
      {"<color=white>never closed", "never closed"},
      // Not tags: ordinary text that happens to hold angle brackets.
      {"a < b and c > d", "a < b and c > d"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<color=nocolour>x", "<color=nocolour>x"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<color=white", "<color=white"},
      {"<<b>x</b>>", "<x>"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripRichText(c.written), c.plain) << c.written;
}

// A closing colour tag writes the code of the colour around it, or 39 for the default when none is
// open. In the red and blue case the codes run 196, 21, 196, 39. The final reset appears only when
// some code was written, so white text alone comes out without escapes. Nested bold writes one
// pair of codes, at the outermost tags.
TEST(LogRichText, ATerminalGetsColoursThatNestAndEndOnAReset) {
  struct Case {
    const char* written;
    const char* shown;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      // White is the terminal's own text colour; green is the nearest of its 256.
      {"<color=white>hello</color>", "hello"},
      {"[<color=green>Common</color>] <color=white>Init</color>",
       "[\x1b[38;5;28mCommon\x1b[39m] Init\x1b[0m"},
      // Closing the inner colour brings back the outer one.
      {"<color=red>a<color=blue>b</color>c</color>d",
       "\x1b[38;5;196ma\x1b[38;5;21mb\x1b[38;5;196mc\x1b[39md\x1b[0m"},
      {"<color=#808080>grey</color>", "\x1b[38;5;244mgrey\x1b[39m\x1b[0m"},
      {"<b>x<b>y</b>z</b>", "\x1b[1mxyz\x1b[22m\x1b[0m"},
      {"<i>it</i><size=9>s</size>", "\x1b[3mit\x1b[23ms\x1b[0m"},
      // A stray closing tag has nothing to close.
      {"</color></b>x", "x"},
      {"<color=orange>left open", "\x1b[38;5;214mleft open\x1b[0m"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextToTerminal(c.written), c.shown) << c.written;
}

class LogSinksTest : public ::testing::Test {
 protected:
  // The log's settings are static and outlive a test. A failed ASSERT leaves the test body early,
  // but TearDown still runs, so the next test does not inherit this one's level or colours.
  void TearDown() override {
    Log::SetFile("");
    Log::SetConsoleLevel(LogLevel::Info);
    Log::SetConsoleColours(false);
  }
  // What one Write shows on stderr.
  static std::string Console(LogLevel level, const std::string& text) {
    ::testing::internal::CaptureStderr();
    // GoogleTest allows one stderr capture at a time, so the capture begun above must be collected
    // before another starts.
    Log::Write(level, text);
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(LogSinksTest, TheRingAndTheFileHoldThePlainLineAndTheRingKeepsItAsWritten) {
  testing::TempDir dir;
  const auto file = dir.path() / "log.txt";
  ASSERT_TRUE(Log::SetFile(file.string()));
  Log::SetConsoleEnabled(false);
  // Earlier tests may have left entries in the ring; without this the size check of one would
  // fail.
  Log::ClearRecent();
  // The braces are filled in before the tags are handled, so the entry's markup holds the finished
  // words between its tags.
  Log::Info("[<color=yellow>{}</color>] <color=white>{}</color>", "Ads", "loaded");
  Log::SetConsoleEnabled(true);
  Log::SetFile("");

  const auto recent = Log::Recent();
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].text, "[Ads] loaded");
  EXPECT_EQ(recent[0].markup, "[<color=yellow>Ads</color>] <color=white>loaded</color>");
  // The two searches prove that both forms are looked through: "[Ads] loaded" occurs only in the
  // plain text, and "<color=white>loaded" only in the markup.
  EXPECT_TRUE(Log::Contains("[Ads] loaded"));
  EXPECT_TRUE(Log::Contains("<color=white>loaded"));

  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("[info] [Ads] loaded\n"), std::string::npos) << content.str();
  EXPECT_EQ(content.str().find("<color"), std::string::npos) << content.str();
}

TEST_F(LogSinksTest, AFileThatStopsTakingLinesIsSaidOnceAndGivenUp) {
  // On Linux /dev/full opens normally but refuses each write for lack of space. SetFile therefore
  // succeeds, and the failure first shows when a line is written.
  ASSERT_TRUE(Log::SetFile("/dev/full"));
  Log::ClearRecent();
  ::testing::internal::CaptureStderr();
  // Three lines give the sink several chances to complain, yet the count below must come to one.
  for (int i = 0; i < 3; ++i) Log::Info("line {}", i);
  const std::string console = ::testing::internal::GetCapturedStderr();
  int said = 0;
  for (const LogEntry& e : Log::Recent())
    said += e.text.find("cannot write /dev/full") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_NE(console.find("[error] log file: cannot write /dev/full"), std::string::npos) << console;
  EXPECT_NE(console.find("line 2"), std::string::npos) << "the console goes on";
}

TEST(LoggableText, ControlCharactersCannotForgeLinesAndLongTextsAreCut) {
  // The newline, the escape and the delete character each become one question mark, so the forged
  // "[error]" stays in the middle of its own line.
  EXPECT_EQ(LoggableText("Level_1\n[error] forged\x1b[31m\x7f"), "Level_1?[error] forged?[31m?");
  EXPECT_EQ(LoggableText("弓と矢"), "弓と矢") << "text beyond ASCII stays";
  // One character past the limit is enough to be cut. The dots come on top of the kept text, so
  // the result is three characters longer than the limit.
  const std::string cut = LoggableText(std::string(kMaxLoggedTextLength + 1, 'x'));
  EXPECT_EQ(cut, std::string(kMaxLoggedTextLength, 'x') + "...");
}

TEST_F(LogSinksTest, TheConsoleShowsColoursOnlyWhenAskedAndDebugLinesOnlyWhenVerbose) {
  const std::string line = "<color=white>[NoluCommon] ==> Handle Connection Result Working</color>";
  Log::SetConsoleColours(false);
  EXPECT_EQ(Console(LogLevel::Info, "<b>Level</b> 3"), "[info] Level 3\n");
  Log::SetConsoleColours(true);
  // The level prefix stays outside the colouring, and the reset comes before the newline.
  EXPECT_EQ(Console(LogLevel::Info, "<b>Level</b> 3"), "[info] \x1b[1mLevel\x1b[22m 3\x1b[0m\n");

  // Debug lies below the Info level that TearDown restores, so nothing is written until the level
  // is lowered.
  EXPECT_EQ(Console(LogLevel::Debug, line), "") << "a routine line stays out of a normal run";
  Log::SetConsoleLevel(LogLevel::Debug);
  Log::SetConsoleColours(false);
  EXPECT_EQ(Console(LogLevel::Debug, line),
            "[debug] [NoluCommon] ==> Handle Connection Result Working\n");
}

}  // namespace
}  // namespace engine
