/*
 * Checks the steps from a string to placed characters: splitting it into clusters, choosing the
 * emoji font for some of them, and laying out their metrics in a box. The layout tests replace
 * real fonts with Metrics, which makes every width a round number, and Lines turns the placed
 * clusters back into text. Positions have y pointing up, so later lines have a smaller y.
 */
#include "engine/render/gl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::gl {
namespace {

TEST(TextLayoutTest, TextSplitsIntoWhatAReaderCountsAsOneCharacter) {
  struct Case {
    std::string text;
    std::vector<std::string> clusters;
  };
  // Selectors, skin tones and joiners stay with the character before them, while flag letters pair
  // up, so four of them make two flags. When adding cases, note that a C++ hex escape swallows any
  // hex digit after it; the x and ! used here end it.
  const std::vector<Case> cases = {
      {"ab", {"a", "b"}},
      {"\xF0\x9F\x98\x8D!", {"\xF0\x9F\x98\x8D", "!"}},            // 😍 then !
      {"\xE2\x9D\xA4\xEF\xB8\x8F", {"\xE2\x9D\xA4\xEF\xB8\x8F"}},  // ❤️ with its selector
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"}},  // 👍🏽
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x",  // 👨‍👩‍👧x
       {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "x"}},
      {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",  // 🇫🇷🇯🇵
       {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"}},
      {"1\xEF\xB8\x8F\xE2\x83\xA3", {"1\xEF\xB8\x8F\xE2\x83\xA3"}},  // 1️⃣
      {"a\n", {"a", "\n"}},
      {"\xFF", {"\xEF\xBF\xBD"}},  // a malformed byte reads as U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(SplitClusters(c.text), c.clusters) << c.text;
}

TEST(TextLayoutTest, EmojiGoToTheEmojiFontAndLettersAndPlainSymbolsDoNot) {
  struct Case {
    std::string cluster;
    bool emoji;
  };
  // U+2764 becomes an emoji only through the U+FE0F selector, while U+2B50 and U+2705 are emoji
  // without one.
  const std::vector<Case> cases = {
      {"A", false},
      {"\xC3\xA9", false},                         // é
      {"\xE2\x9D\xA4", false},                     // ❤ without a selector is a text heart
      {"\xE2\x9D\xA4\xEF\xB8\x8F", true},          // ❤️
      {"\xF0\x9F\x98\x82", true},                  // 😂
      {"\xE2\xAD\x90", true},                      // ⭐ is a picture by default
      {"\xE2\x9C\x85", true},                      // ✅
      {"1\xEF\xB8\x8F\xE2\x83\xA3", true},         // 1️⃣
      {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", true},  // 🇫🇷
      {"\xF0\x9F\x94\x92", true},                  // 🔒
  };
  for (const Case& c : cases) EXPECT_EQ(IsEmojiCluster(c.cluster), c.emoji) << c.cluster;
}

// Ten-pixel characters, spaces where the text has them.
std::vector<ClusterMetrics> Metrics(const std::string& text) {
  std::vector<ClusterMetrics> out;
  // One cluster per byte holds for the plain ASCII texts used here, and it makes a cluster's index
  // equal to its offset in the text. A newline has no width.
  for (char c : text) out.push_back({c == '\n' ? 0.f : 10.f, c == ' ', c == '\n'});
  return out;
}

// The text of each line, rebuilt from where the characters landed.
std::vector<std::string> Lines(const std::string& text, const TextBlock& block) {
  std::vector<std::string> lines;
  // No character lands at this height, so the first one opens a line.
  float lastY = 1e9f;
  for (const PlacedCluster& p : block.placed) {
    // A change of y starts a new line, which relies on the clusters being placed in text order. A
    // line without characters would not show up.
    if (p.position.y != lastY) lines.emplace_back();
    lastY = p.position.y;
    lines.back() += text[p.index];
  }
  return lines;
}

TEST(TextLayoutTest, LinesWrapAtSpacesBreakLongWordsAndKeepNewlines) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // At 10 pixels a character, "tap to" needs exactly 60 and still fits, and the space at the break
  // is dropped. In "tap  to" both spaces go. "abcdefgh" has no space to break at, so it is cut
  // after five characters, at 50.
  const std::vector<Case> cases = {
      {"tap to shoot", 200, {"tap to shoot"}}, {"tap to shoot", 60, {"tap to", "shoot"}},
      {"tap  to", 30, {"tap", "to"}},          {"abcdefgh", 50, {"abcde", "fgh"}},
      {"one\ntwo", 200, {"one", "two"}},
  };
  for (const Case& c : cases) {
    const TextBlock block =
        LayoutText(Metrics(c.text), 20, {c.width, 100}, ui::TextAnchor::UpperLeft);
    EXPECT_EQ(Lines(c.text, block), c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(block.lines, static_cast<int>(c.lines.size())) << c.text;
    EXPECT_LE(block.width, c.width) << c.text;
  }
}

TEST(TextLayoutTest, TheBlockSitsWhereTheAnchorSays) {
  struct Case {
    ui::TextAnchor anchor;
    Vector2 firstCell;  // bottom-left of the first character, box 100 x 100, 2 lines of 20
  };
  // The first line is 30 wide, so its x is 0, (100 - 30) / 2 = 35 or 100 - 30 = 70. The block is
  // 40 high: its top is at 100, 70 or 40, and the first cell's bottom lies 20 below that, at 80,
  // 50 or 20.
  const std::vector<Case> cases = {
      {ui::TextAnchor::UpperLeft, {0, 80}},     {ui::TextAnchor::UpperCenter, {35, 80}},
      {ui::TextAnchor::MiddleCenter, {35, 50}}, {ui::TextAnchor::MiddleRight, {70, 50}},
      {ui::TextAnchor::LowerLeft, {0, 20}},     {ui::TextAnchor::LowerRight, {70, 20}},
  };
  for (const Case& c : cases) {
    const TextBlock block = LayoutText(Metrics("abc\nd"), 20, {100, 100}, c.anchor);
    // The text has five characters, but the newline is not placed, so index 3 is the d.
    ASSERT_EQ(block.placed.size(), 4u);
    EXPECT_EQ(block.placed[0].position, c.firstCell) << static_cast<int>(c.anchor);
    EXPECT_EQ(block.placed[3].position.y, c.firstCell.y - 20) << "the second line sits below";
  }
}

}  // namespace
}  // namespace engine::gl
