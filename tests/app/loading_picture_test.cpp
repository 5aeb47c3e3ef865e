// Checks the window's picture of the loading screen two and a half seconds after the launch
// (taken by the CTest fixture before this runs, path in ARCHERY_LOADING_PICTURE): sky at the
// top, the meadow at the bottom, and the bar half full: yellow on its left half, its dark
// track on the right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/gl/window.h"
#include "tests/engine/render_gl/xvfb.h"

namespace engine::gl {
namespace {

bool SkyLike(const Color& c) {
  return c.b > 0.85f && c.g > 0.65f && c.r < 0.6f;
}
bool MeadowLike(const Color& c) {
  return c.g > c.r + 0.12f && c.g > c.b + 0.3f;
}
bool BarYellow(const Color& c) {
  return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f;
}
bool TrackBlue(const Color& c) {
  return c.r < 0.15f && c.g < 0.35f && c.b > 0.3f && c.b < 0.55f;
}

class LoadingPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("ARCHERY_LOADING_PICTURE");
    if (!path)
      GTEST_SKIP() << "ARCHERY_LOADING_PICTURE names no screenshot; CTest's fixture sets it";
    if (!std::filesystem::exists(path)) {
      if (testing::XvfbRunInstalled())
        FAIL() << "xvfb-run is installed but no screenshot is at " << path;
      GTEST_SKIP() << "no screenshot at " << path << " (xvfb-run is not installed)";
    }
    picture = Pixels::LoadPng(path);
    ASSERT_GT(picture.width, 0) << "the screenshot " << path << " cannot be read";
  }
  // The share of pixels in the box (pixels, top-left origin, end exclusive) that pass `test`.
  template <class F>
  double Share(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(picture.At(x, y)) ? 1 : 0;
    }
    return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
  }
  Pixels picture;
};

// At 540 x 960 the 1080 x 1920 layout is drawn at half size: the bar's centre line is 150
// pixels above the bottom, its track from x 60 to 480, the fill inset by 6.
TEST_F(LoadingPictureTest, TheLoadingScreenShowsSkyMeadowAndTheBarHalfFull) {
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  EXPECT_GT(Share(0, 0, 540, 40, SkyLike), 0.95) << "sky at the top";
  EXPECT_GT(Share(0, 930, 540, 960, MeadowLike), 0.95) << "the meadow at the bottom";
  EXPECT_GT(Share(80, 800, 250, 820, BarYellow), 0.95) << "the bar's filled half";
  EXPECT_GT(Share(300, 800, 470, 820, TrackBlue), 0.95) << "the bar's empty half";
  EXPECT_EQ(Share(300, 800, 470, 820, BarYellow), 0.0) << "the bar is not full yet";
}

}  // namespace
}  // namespace engine::gl
