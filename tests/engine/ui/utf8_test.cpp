/*
 * Runs tables of strings through the UTF-8 helpers to check deletion by visible character and the
 * rejection of malformed bytes. Deletion decodes to code points, pops one character from the end
 * and encodes the rest again.
 */
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui {
namespace {

// Deleting one character must take a whole emoji, never half of one.
TEST(Utf8Test, DeletingTakesOneWholeCharacter) {
  const struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"ascii", "ab", "a"},
      {"two-byte letter", "aé", "a"},
      {"combining accent", "ae\xCC\x81", "a"},
      {"plain emoji", "a🎯", "a"},
      {"skin tone", "a👍🏽", "a"},
      {"variation selector", "a❤️", "a"},
      {"keycap", "a1️⃣", "a"},
      {"joined family", "a👨‍👩‍👧", "a"},
      {"two flags", "🇫🇷🇩🇪", "🇫🇷"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> cps = utf8::Decode(c.before);
    // One call may drop several code points: a flag is a pair of them, so two flags lose the last
    // two. An empty list stays empty.
    utf8::PopCharacter(cps);
    EXPECT_EQ(utf8::Encode(cps), c.after) << c.name;
  }
}

TEST(Utf8Test, MalformedSequencesAreNotText) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"emoji", "🏹", true},
      {"lone continuation", "\x80", false},
      {"truncated", "\xF0\x9F\x8F", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::IsValid(c.bytes), c.valid) << c.name;
    // Whatever goes in, the sanitized text has to pass the same validity check.
    EXPECT_TRUE(utf8::IsValid(utf8::Sanitize(c.bytes))) << c.name;
  }
  // The letter, the thumb and its skin tone count as three, although PopCharacter removes the last
  // two together.
  EXPECT_EQ(utf8::CountCodePoints("a👍🏽"), 3u);
}

}  // namespace
}  // namespace engine::ui
