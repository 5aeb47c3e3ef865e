// The win screen and the shop in a real window (under xvfb-run with Mesa's software
// renderer), made from their shipped templates and photographed once their entrance is
// over; the pictures are checked at the places where the screens' parts must show, and saved
// beside the test (screens-shots/) for people to look at. The win screen is photographed at
// the phone's shortest and a tall portrait shape, and the box where the AppLovin MREC sits
// (300 x 250 dp at the centre of the screen) must show only the dimmed level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/sdl_input_backend.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "screens/popup_shop.h"
#include "screens/popup_win.h"
#include "tests/engine/render_gl/xvfb.h"
#include "tests/screens/screens_fixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Vector2;

std::string Describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class ScreensPictureTest : public ScreensTest {
 protected:
  void SetUp() override {
    if (!engine::gl::Window::DisplayNamed()) {
      if (engine::testing::XvfbRunInstalled()) {
        FAIL() << "no display although xvfb-run is installed; run this test through CTest, "
                  "which starts it under run_under_xvfb.sh";
      }
      GTEST_SKIP() << "no display and no xvfb-run; this test runs under xvfb-run";
    }
    window = engine::gl::Window::Open({.width = width_, .height = height_, .vsync = false});
    ASSERT_NE(window, nullptr);
    auto backend = engine::gl::GlRenderBackend::Create(*window);
    ASSERT_NE(backend, nullptr);
    renderer = backend.get();
    renderer->SetKeepPictures(true);
    engine::RenderSystem::Current().SetBackend(std::move(backend));
    input = std::make_unique<engine::gl::SdlInputBackend>(*window);
    engine::InputSystem::Current().SetBackend(input.get());
    input->ReportScreen();
    engine::ui::UISystem::Current();
    // The canvas was made before the window reported its size: it sizes itself again.
    canvas->SetActive(false);
    canvas->SetActive(true);
  }
  void TearDown() override {
    if (engine::World::TryCurrent()) {
      engine::InputSystem::Current().SetBackend(nullptr);
      engine::RenderSystem::Current().SetBackend(nullptr);
    }
  }

  // Canvas units to pixels: the canvas is 1080 x 1920 units matched half by width, half by
  // height (exactly half a unit a pixel on a 540 x 960 window).
  float Scale() const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    return std::sqrt((p.width / 1080.f) * (p.height / 1920.f));
  }
  // The colour at a point given in canvas units from the screen's centre, averaged over 3 x 3
  // pixels; AtTop and AtBottom measure down from the top or up from the bottom instead.
  Color At(Vector2 units) const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    return AtPixel(p.width / 2.f + units.x * Scale(), p.height / 2.f - units.y * Scale());
  }
  Color AtTop(float x, float fromTop) const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    return AtPixel(p.width / 2.f + x * Scale(), fromTop * Scale());
  }
  Color AtBottom(float x, float fromBottom) const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    return AtPixel(p.width / 2.f + x * Scale(), p.height - fromBottom * Scale());
  }
  Color AtPixel(float px, float py) const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    const int x = static_cast<int>(px);
    const int y = static_cast<int>(py);
    Color sum{0, 0, 0, 1};
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Color c = p.At(x + dx, y + dy);
        sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, 1};
      }
    }
    return sum;
  }
  void Save(const std::string& name) const {
    const std::filesystem::path dir = std::filesystem::current_path() / "screens-shots";
    std::filesystem::create_directories(dir);
    renderer->lastPicture().SavePng(dir / (name + ".png"));
  }

  static bool Green(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
  static bool Blue(const Color& c) { return c.b > c.r + 0.2f; }
  static bool Gold(const Color& c) { return c.r > 0.75f && c.g > 0.5f && c.b < 0.45f; }
  static bool Light(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
  static bool Dark(const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; }
  static bool Grey(const Color& c) {
    return std::abs(c.r - c.b) < 0.12f && c.r > 0.45f && c.r < 0.85f;
  }

  int width_ = 540;  // the window's size in pixels
  int height_ = 960;
  std::unique_ptr<engine::gl::Window> window;
  engine::gl::GlRenderBackend* renderer = nullptr;
  std::unique_ptr<engine::gl::SdlInputBackend> input;
};

struct WinShape {
  int width;
  int height;
};

class WinPictureTest : public ScreensPictureTest, public ::testing::WithParamInterface<WinShape> {
 protected:
  void SetUp() override {
    width_ = GetParam().width;
    height_ = GetParam().height;
    ScreensPictureTest::SetUp();
  }
};

// Offsets in canvas units from the top or the bottom of the screen, where the template hangs
// the screen's parts so that the centre stays free whatever the screen's height.
TEST_P(WinPictureTest, ShowsItsRibbonRewardBarAndBothClaimsAroundTheMrecBox) {
  UserData::SetcurrentNewSkinProgress(0.25f);
  PopupWin& win = MakeScreen<PopupWin>("PopupWin");
  win.gameObject().SetActive(true);
  tw_.Advance(1.0);
  const engine::gl::Pixels& picture = renderer->lastPicture();
  ASSERT_EQ(picture.width, width_);
  ASSERT_EQ(picture.height, height_);
  Save("PopupWin_" + std::to_string(width_) + "x" + std::to_string(height_));

  const Color ribbon = AtTop(-400, 290);
  EXPECT_TRUE(ribbon.r > 0.85f && ribbon.g > 0.3f && ribbon.g < 0.6f && ribbon.b < 0.4f)
      << "the orange ribbon " << Describe(ribbon);
  const Color coin = AtTop(-120, 460);  // below the star in its middle
  EXPECT_TRUE(Gold(coin)) << "the reward's coin " << Describe(coin);
  const Color card = AtTop(380, 470);
  EXPECT_TRUE(Light(card)) << "the white card beside the reward " << Describe(card);
  const Color fill = AtTop(-370, 575);
  EXPECT_TRUE(Green(fill)) << "the bar filled to a half from the left " << Describe(fill);
  const Color empty = AtTop(-60, 575);
  EXPECT_FALSE(Green(empty)) << "and empty beyond " << Describe(empty);
  const Color percent = AtTop(275, 612);
  EXPECT_TRUE(Blue(percent)) << "the video that fills the bar, beside it " << Describe(percent);
  const Color videoClaim = AtBottom(-260, 540);
  EXPECT_TRUE(Green(videoClaim)) << "the video claim " << Describe(videoClaim);
  const Color claim = AtBottom(-170, 350);
  EXPECT_TRUE(Grey(claim)) << "the plain claim under it " << Describe(claim);
  const Color dim = AtTop(-380, 60);
  EXPECT_TRUE(Dark(dim)) << "the dimmed level above the stars " << Describe(dim);

  // The MREC's box (pixels per dp = dpi / 160), sampled on a 9 x 9 grid up to 3 pixels inside
  // its edges: nothing of the screen is under it.
  const float perDp = engine::Screen::dpi() / 160.f;
  const float halfW = 150 * perDp - 3;
  const float halfH = 125 * perDp - 3;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      const float px = picture.width / 2.f + halfW * (i - 4) / 4.f;
      const float py = picture.height / 2.f + halfH * (j - 4) / 4.f;
      const Color under = AtPixel(px, py);
      EXPECT_TRUE(Dark(under)) << "under the MREC at pixel (" << px << ", " << py << ") "
                               << Describe(under);
    }
  }
}

// The shortest phone shape and a tall one (the 1080 x 2340 shape at half size, so that it fits
// the test's X screen).
INSTANTIATE_TEST_SUITE_P(PortraitShapes, WinPictureTest,
                         ::testing::Values(WinShape{540, 960}, WinShape{540, 1170}),
                         [](const ::testing::TestParamInfo<WinShape>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(ScreensPictureTest, TheShopShowsItsTabsLockedBowsAndBothButtons) {
  PopupShop& shop = MakeScreen<PopupShop>("PopupShop");
  shop.gameObject().SetActive(true);
  tw_.Advance(1.0);
  ASSERT_EQ(renderer->lastPicture().width, 540);
  Save("PopupShop");

  const Color common = At({-412, 40});
  EXPECT_TRUE(common.r > 0.8f && common.g > 0.6f && common.b < 0.5f)
      << "the chosen tab is yellow " << Describe(common);
  const Color rare = At({-100, 40});
  EXPECT_TRUE(std::abs(rare.r - rare.b) < 0.12f && rare.r < 0.8f)
      << "the others grey " << Describe(rare);
  const Color owned = At({-180, -70});
  EXPECT_TRUE(Light(owned)) << "bow 1 is owned: no veil " << Describe(owned);
  const Color locked = At({80, -70});
  EXPECT_FALSE(Light(locked)) << "bow 2 is locked: veiled " << Describe(locked);
  const Color unlock = At({-400, -390});
  EXPECT_TRUE(Green(unlock)) << "the random unlock " << Describe(unlock);
  const Color video = At({40, -390});
  EXPECT_TRUE(Blue(video)) << "the video cash " << Describe(video);
}

}  // namespace
}  // namespace game::testing
