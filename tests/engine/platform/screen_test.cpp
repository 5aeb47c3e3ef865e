#include "engine/platform/screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/logged_errors.h"

namespace engine {
namespace {

using O = ScreenOrientation;
using tests::LoggedErrors;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    Log::ClearRecent();
  }
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAsAPortraitPhone) {
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_FLOAT_EQ(Screen::dpi(), 160);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

TEST_F(ScreenTest, OrientationFollowsTheShapeKeepingItsVariant) {
  struct Case {
    O before;
    int width, height;
    O after;
  };
  const std::vector<Case> cases = {
      {O::Portrait, 1920, 1080, O::LandscapeLeft},
      {O::LandscapeRight, 1280, 720, O::LandscapeRight},
      {O::LandscapeRight, 720, 1280, O::Portrait},
      {O::PortraitUpsideDown, 1080, 2400, O::PortraitUpsideDown},
      {O::LandscapeLeft, 800, 800, O::LandscapeLeft},
  };
  for (const Case& c : cases) {
    Screen::SetOrientation(c.before);
    Screen::Set(c.width, c.height, 320);
    EXPECT_EQ(Screen::orientation(), c.after) << c.width << " x " << c.height;
    EXPECT_EQ(Screen::width(), c.width);
    EXPECT_EQ(Screen::height(), c.height);
  }
}

TEST_F(ScreenTest, TurningToTheOtherShapeSwapsTheSides) {
  Screen::SetOrientation(O::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 960);
  EXPECT_EQ(Screen::height(), 540);
  Screen::SetOrientation(O::LandscapeRight);
  EXPECT_EQ(Screen::width(), 960);
  Screen::SetOrientation(O::AutoRotation);
  EXPECT_EQ(Screen::width(), 960);
  Screen::SetOrientation(O::PortraitUpsideDown);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
}

TEST_F(ScreenTest, NonsenseValuesAreLoggedAndIgnored) {
  Screen::Set(1080, 1920, 480);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  struct Case {
    int width, height;
    float dpi;
  };
  const std::vector<Case> sizes = {
      {0, 1920, 480},
      {1080, -1, 480},
      {1080, 1920, 0},
      {1080, 1920, std::numeric_limits<float>::quiet_NaN()},
      {1080, 1920, std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : sizes) Screen::Set(c.width, c.height, c.dpi);
  for (const int timeout : {0, -3, -100}) Screen::SetSleepTimeout(timeout);

  EXPECT_EQ(LoggedErrors(), 8);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_FLOAT_EQ(Screen::dpi(), 480);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  Screen::SetSleepTimeout(30);
  EXPECT_EQ(Screen::sleepTimeout(), 30);
}

}  // namespace
}  // namespace engine
