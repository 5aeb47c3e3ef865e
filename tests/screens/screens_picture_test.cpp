// The win screen and the shop in a real window (under xvfb-run with Mesa's software
// renderer), made from their shipped templates and photographed once their entrance is
// over; the pictures are checked at the places where the screens' parts must show, and saved
// beside the test (screens-shots/) for people to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input_system.h"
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
    window = engine::gl::Window::Open({.vsync = false});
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

  // The colour at a point given in canvas units from the screen's centre (the canvas is
  // 1080 x 1920 units on a 540 x 960 window), averaged over 3 x 3 pixels.
  Color At(Vector2 units) const {
    const engine::gl::Pixels& p = renderer->lastPicture();
    const int x = static_cast<int>(p.width / 2 + units.x * p.width / 1080.f);
    const int y = static_cast<int>(p.height / 2 - units.y * p.height / 1920.f);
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

  std::unique_ptr<engine::gl::Window> window;
  engine::gl::GlRenderBackend* renderer = nullptr;
  std::unique_ptr<engine::gl::SdlInputBackend> input;
};

TEST_F(ScreensPictureTest, TheWinScreenShowsItsRibbonRewardBarAndBothClaims) {
  UserData::SetcurrentNewSkinProgress(0.25f);
  PopupWin& win = MakeScreen<PopupWin>("PopupWin");
  win.gameObject().SetActive(true);
  tw_.Advance(1.0);
  ASSERT_EQ(renderer->lastPicture().width, 540);
  Save("PopupWin");

  const Color ribbon = At({-400, 320});
  EXPECT_TRUE(ribbon.r > 0.85f && ribbon.g > 0.3f && ribbon.g < 0.6f && ribbon.b < 0.4f)
      << "the orange ribbon " << Describe(ribbon);
  const Color coin = At({-120, 160});  // below the star in its middle
  EXPECT_TRUE(Gold(coin)) << "the reward's coin " << Describe(coin);
  const Color fill = At({-330, -10});
  EXPECT_TRUE(Green(fill)) << "the bar filled to a half from the left " << Describe(fill);
  const Color empty = At({100, -10});
  EXPECT_FALSE(Green(empty)) << "and empty beyond " << Describe(empty);
  const Color videoClaim = At({-260, -290});
  EXPECT_TRUE(Green(videoClaim)) << "the video claim " << Describe(videoClaim);
  const Color card = At({380, -180});
  EXPECT_TRUE(Light(card)) << "the white card " << Describe(card);
  const Color dim = At({0, 900});
  EXPECT_TRUE(Dark(dim)) << "the dimmed level above the card " << Describe(dim);
}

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
