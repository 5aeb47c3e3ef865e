/*
 * Glyphs are rendered to RGBA images from a text font and an emoji font, and LookAt reduces each
 * image to two pixel counts that the tests compare. Exact pixels are not checked, only size,
 * advance, weight and whether colour is present. Both fonts must be installed, or the tests are
 * skipped.
 */
#include "engine/render/gl/font_set.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::gl {
namespace {

struct Look {
  int opaque = 0;     // pixels with any cover
  int colourful = 0;  // covered pixels whose channels differ (not a shade of grey)
};

Look LookAt(const GlyphImage& g) {
  Look l;
  for (std::size_t i = 0; i + 3 < g.rgba.size(); i += 4) {
    // Fully clear pixels are left out, since their colour bytes are never seen and would distort
    // the count.
    if (g.rgba[i + 3] == 0) continue;
    ++l.opaque;
    const int lo = std::min({g.rgba[i], g.rgba[i + 1], g.rgba[i + 2]});
    const int hi = std::max({g.rgba[i], g.rgba[i + 1], g.rgba[i + 2]});
    // The margin lets near-greys pass: channels 250, 200, 40 differ by 210 and count as colourful,
    // while 120, 125, 130 do not.
    if (hi - lo > 40) ++l.colourful;
  }
  return l;
}

class FontSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts.hasTextFont() || !fonts.hasEmojiFont()) {
      GTEST_SKIP() << "DejaVu Sans or Noto Color Emoji is not installed "
                      "(fonts-dejavu-core, fonts-noto-color-emoji)";
    }
  }
  FontSet fonts;
};

TEST_F(FontSetTest, LettersComeWhiteOnClearOneLineHighWithTheirAdvance) {
  const auto a = fonts.RenderText("A", ui::FontStyle::Normal, 32);
  ASSERT_TRUE(a.has_value());
  // The image is as high as the line, not as the letter.
  EXPECT_EQ(a->height, fonts.LineHeight(ui::FontStyle::Normal, 32));
  EXPECT_GT(a->advance, 10);
  EXPECT_FALSE(a->colored);
  const Look look = LookAt(*a);
  EXPECT_GT(look.opaque, 50);
  EXPECT_EQ(look.colourful, 0) << "text glyphs take their colour from the label";
  const auto bold = fonts.RenderText("A", ui::FontStyle::Bold, 32);
  ASSERT_TRUE(bold.has_value());
  EXPECT_GT(LookAt(*bold).opaque, look.opaque) << "bold is a heavier face";
  const auto space = fonts.RenderText(" ", ui::FontStyle::Normal, 32);
  ASSERT_TRUE(space.has_value());
  EXPECT_TRUE(space->rgba.empty());
  EXPECT_GT(space->advance, 0) << "a space takes room but draws nothing";
}

TEST_F(FontSetTest, EmojiComeInTheirOwnColoursScaledToTheHeightAskedFor) {
  for (int height : {32, 64, 128}) {
    const auto heart = fonts.RenderEmoji("\xF0\x9F\x98\x8D", height);  // 😍
    ASSERT_TRUE(heart.has_value()) << height;
    EXPECT_EQ(heart->height, height);
    EXPECT_TRUE(heart->colored);
    // At least about a quarter of the picture must be strongly coloured: for a 64 by 64 image,
    // more than 1024 pixels.
    EXPECT_GT(LookAt(*heart).colourful, heart->width * heart->height / 4) << height;
  }
  const auto family = fonts.RenderEmoji(
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 64);
  ASSERT_TRUE(family.has_value());
  // Three pictures side by side at this height would be about 192 wide, well over the limit of
  // 128.
  EXPECT_LT(family->width, 64 * 2) << "a joined sequence is one picture, not three";
  EXPECT_TRUE(fonts.EmojiFontHas("\xF0\x9F\x98\x8D"));
  EXPECT_FALSE(fonts.EmojiFontHas("A")) << "letters stay with the text font";
}

}  // namespace
}  // namespace engine::gl
