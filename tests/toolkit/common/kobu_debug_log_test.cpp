// The four line formats of the toolkit's debug log.
#include "toolkit/common/kobu_debug_log.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"

namespace KobuToolKit::testing {
namespace {

TEST(KobuDebugLogTest, EachFormWritesItsColouredLineToTheOrdinaryLog) {
  struct Case {
    // Stored as a function so that the line is written inside the loop, after the log has been
    // cleared.
    std::function<void()> write;
    const char* line;
  };
  // The number of arguments picks the LogDebug format: one is plain white text, two put a yellow
  // tag in front, and three give an orange tag with "name : value" in yellow. LogDebugGameProces
  // differs from the two-argument form only in its green tag.
  const Case cases[] = {
      {[] { KobuDebugLog::LogDebug("hello"); }, "<color=white>hello</color>"},
      {[] { KobuDebugLog::LogDebugGameProces("Common", "Initialize Helper"); },
       "[<color=green>Common</color>] <color=white>Initialize Helper</color>"},
      {[] { KobuDebugLog::LogDebug("Ads", "loaded"); },
       "[<color=yellow>Ads</color>] <color=white>loaded</color>"},
      {[] { KobuDebugLog::LogDebug("level_start", "level_name", "level_1"); },
       "[<color=orange>level_start</color>] <color=yellow>level_name : level_1</color>"},
  };
  for (const Case& c : cases) {
    engine::Log::ClearRecent();
    c.write();
    const auto lines = engine::Log::Recent();
    // Fatal, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].markup, c.line);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  }
}

}  // namespace
}  // namespace KobuToolKit::testing
