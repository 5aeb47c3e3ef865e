// Checks the player's screenshot of the first level (taken by the CTest fixture before this
// runs, path in ARCHERY_LEVEL_PICTURE): a bright sky at the top, grass below it, a character
// standing in the middle, and the emoji button row with real emoji glyphs near the bottom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/gl/window.h"
#include "tests/engine/render_gl/xvfb.h"

namespace engine::gl {
namespace {

bool SkyLike(const Color& c) {
  return c.b > 0.7f && c.b > c.r + 0.1f && c.g > 0.55f;
}
bool GrassLike(const Color& c) {
  return c.g > c.r + 0.08f && c.g > c.b + 0.15f;
}
// The yellow of the emoji faces (Noto's faces are a warm, saturated yellow).
bool EmojiYellow(const Color& c) {
  return c.r > 0.9f && c.g > 0.65f && c.g < 0.9f && c.b < 0.35f;
}

class LevelPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("ARCHERY_LEVEL_PICTURE");
    if (!path) GTEST_SKIP() << "ARCHERY_LEVEL_PICTURE names no screenshot; CTest's fixture sets it";
    // The fixture that takes it is skipped only where xvfb-run is missing.
    if (!std::filesystem::exists(path)) {
      if (testing::XvfbRunInstalled())
        FAIL() << "xvfb-run is installed but no screenshot is at " << path;
      GTEST_SKIP() << "no screenshot at " << path << " (xvfb-run is not installed)";
    }
    picture = Pixels::LoadPng(path);
    ASSERT_GT(picture.width, 0) << "the screenshot " << path << " cannot be read";
  }
  // Pixels in the box (fractions of the picture, top-left origin) that pass `test`.
  template <class F>
  int Count(float x0, float y0, float x1, float y1, F&& test) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * picture.height); y < static_cast<int>(y1 * picture.height);
         ++y) {
      for (int x = static_cast<int>(x0 * picture.width); x < static_cast<int>(x1 * picture.width);
           ++x) {
        n += test(picture.At(x, y)) ? 1 : 0;
      }
    }
    return n;
  }
  Pixels picture;
};

TEST_F(LevelPictureTest, TheFirstLevelShowsSkyGroundACharacterAndTheEmojiRow) {
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  const int band = picture.width * static_cast<int>(0.05f * picture.height);
  EXPECT_GT(Count(0, 0.22f, 1, 0.27f, SkyLike), band * 8 / 10) << "sky above the horizon";
  EXPECT_GT(Count(0, 0.62f, 1, 0.67f, GrassLike), band * 8 / 10) << "grass in front";
  // The character: a solid figure in the middle that is neither sky nor grass.
  const int figure =
      Count(0.4f, 0.35f, 0.6f, 0.6f, [](const Color& c) { return !SkyLike(c) && !GrassLike(c); });
  EXPECT_GT(figure, 1500) << "a character stands in the middle";
  EXPECT_GT(Count(0, 0.8f, 1, 0.97f, EmojiYellow), 1500) << "emoji faces in the button row";
}

}  // namespace
}  // namespace engine::gl
