// Checks the window player's screenshots of the menu over the first level (taken by the CTest
// fixtures before this runs; the folder is in ARCHERY_MENU_PICTURES): at each size the
// "Level 1" ribbon and the progress strip at the top (the first step current, the others to
// come), Play at the bottom centre with the settings and shop buttons beside it, all where
// the canvas scaler puts the shell's 1080 x 1920 layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/gl/window.h"
#include "tests/engine/render_gl/xvfb.h"

namespace game::testing {
namespace {

using engine::Color;

bool Near(const Color& c, float r, float g, float b, float tolerance = 0.12f) {
  return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance &&
         std::abs(c.b - b) < tolerance;
}
// The shell sprites' colours (tools/make_sprites.py).
bool PlayGreen(const Color& c) {
  return Near(c, 0x43 / 255.f, 0xC4 / 255.f, 0x67 / 255.f) ||
         Near(c, 0x7E / 255.f, 0xE0 / 255.f, 0x8F / 255.f);
}
bool RibbonBlue(const Color& c) {
  return Near(c, 0x3E / 255.f, 0x8E / 255.f, 0xDE / 255.f) ||
         Near(c, 0x8C / 255.f, 0xCB / 255.f, 0xFF / 255.f);
}
bool CurrentStepOrange(const Color& c) {
  return Near(c, 1.f, 0xB3 / 255.f, 0.f);
}
bool TodoStepGrey(const Color& c) {
  return Near(c, 0xB0 / 255.f, 0xBE / 255.f, 0xC5 / 255.f, 0.06f);
}
bool ShopPurple(const Color& c) {
  return Near(c, 0x9B / 255.f, 0x4F / 255.f, 0xD6 / 255.f);
}
bool White(const Color& c) {
  return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
}

struct Shot {
  const char* file;
  int width;
  int height;
};

class MenuPictureTest : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ARCHERY_MENU_PICTURES");
    if (!dir) GTEST_SKIP() << "ARCHERY_MENU_PICTURES names no folder; CTest's fixtures set it";
    const std::filesystem::path path = std::filesystem::path(dir) / GetParam().file;
    if (!std::filesystem::exists(path)) {
      if (engine::testing::XvfbRunInstalled())
        FAIL() << "xvfb-run is installed but no screenshot is at " << path;
      GTEST_SKIP() << "no screenshot at " << path << " (xvfb-run is not installed)";
    }
    picture = engine::gl::Pixels::LoadPng(path);
    ASSERT_EQ(picture.width, GetParam().width) << path;
    ASSERT_EQ(picture.height, GetParam().height) << path;
    // The shell's canvas scaler: 1080 x 1920 units, matching width and height half each.
    scale = std::sqrt((picture.width / 1080.f) * (picture.height / 1920.f));
  }

  // Pixels passing `test` in a box of `w` x `h` canvas units centred `x` units right of the
  // screen's centre and `fromTop` units below the top (negative: above the bottom).
  template <class F>
  int Count(float x, float fromTop, float w, float h, F&& test) const {
    const float cx = picture.width / 2.f + x * scale;
    const float cy = fromTop >= 0 ? fromTop * scale : picture.height + fromTop * scale;
    int n = 0;
    for (int py = static_cast<int>(cy - h * scale / 2); py < static_cast<int>(cy + h * scale / 2);
         ++py) {
      for (int px = static_cast<int>(cx - w * scale / 2); px < static_cast<int>(cx + w * scale / 2);
           ++px) {
        n += test(picture.At(px, py)) ? 1 : 0;
      }
    }
    return n;
  }
  // The pixels of a box of `w` x `h` canvas units.
  int Area(float w, float h) const {
    return static_cast<int>(w * scale) * static_cast<int>(h * scale);
  }

  engine::gl::Pixels picture;
  float scale = 1;
};

TEST_P(MenuPictureTest, TheMenuShowsTheLevelTheStripAndItsButtonsWhereTheLayoutPutsThem) {
  // The ribbon (520 x 130 at 370 below the top) is blue around white "Level 1" letters.
  EXPECT_GT(Count(0, 370, 500, 110, RibbonBlue), Area(500, 110) / 2) << "the level ribbon";
  EXPECT_GT(Count(0, 370, 300, 70, White), Area(300, 70) / 12) << "its text";
  // The strip at 520 below the top: step 0 current, steps 1..4 to come.
  EXPECT_GT(Count(-256, 520, 50, 50, CurrentStepOrange), Area(50, 50) / 2) << "step 0";
  for (int i = 1; i < 5; ++i) {
    EXPECT_GT(Count(-256 + 128.f * i, 520, 50, 50, TodoStepGrey), Area(50, 50) / 3) << "step " << i;
  }
  // Play (480 x 170, 300 above the bottom), green with its white caption.
  EXPECT_GT(Count(0, -300, 460, 150, PlayGreen), Area(460, 150) / 2) << "Play";
  EXPECT_GT(Count(0, -300, 300, 90, White), Area(300, 90) / 15) << "Play's caption";
  // Settings (blue) at the bottom left and the shop (purple) at the bottom right, 120 units
  // in from the edges of the canvas, which is as wide as the screen in canvas units.
  const float halfWidth = picture.width / scale / 2;
  EXPECT_GT(Count(-halfWidth + 120, -300, 80, 80, RibbonBlue), Area(80, 80) / 3) << "settings";
  EXPECT_GT(Count(halfWidth - 120, -300, 80, 80, ShopPurple), Area(80, 80) / 3) << "shop";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPictureTest,
                         ::testing::Values(Shot{"menu_540x960.png", 540, 960},
                                           Shot{"menu_1080x2340.png", 1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::testing
