// The sandbox's full-screen ad in a real window: its overlay covers the game, shows the
// close button, and goes when the ad closes. Runs inside xvfb-run (skipped where missing).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/service_scope.h"
#include "engine/input/input_system.h"
#include "engine/platform/network.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/sdl_input_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "sdk/common/event_log.h"
#include "sdk/mobile_ads/sandbox.h"
#include "tests/engine/render_gl/xvfb.h"
#include "tests/support/test_world.h"

namespace sdk::mobile_ads {
namespace {

// The samples below tell the surfaces apart by this colour: its blue is 1.0 and its channels add
// up to 2.2, above the dark panel's limit of 0.5 and below the 2.5 asked of the close button.
constexpr engine::Color kSky{0.45f, 0.75f, 1.0f, 1};

class OverlayWindowTest : public ::testing::Test {
 protected:
  // With xvfb-run installed, a missing display means the test was started the wrong way and fails;
  // without it the test is skipped. GoogleTest still runs TearDown in both cases, so that must
  // cope with a window that was not opened.
  void SetUp() override {
    if (!engine::gl::Window::DisplayNamed()) {
      if (engine::testing::XvfbRunInstalled()) FAIL() << "no display; run through CTest";
      GTEST_SKIP() << "no display and no xvfb-run";
    }
    window = engine::gl::Window::Open({.vsync = false});
    ASSERT_NE(window, nullptr);
    auto backend = engine::gl::GlRenderBackend::Create(*window);
    ASSERT_NE(backend, nullptr);
    // The plain pointer is taken before the backend is moved into the render system, because
    // `backend` is empty afterwards. At needs it to read the last picture.
    renderer = backend.get();
    renderer->SetKeepPictures(true);
    engine::RenderSystem::Current().SetBackend(std::move(backend));
    input = std::make_unique<engine::gl::SdlInputBackend>(*window);
    // The input system gets a plain pointer while the fixture keeps ownership, so TearDown has to
    // detach it before `input` is destroyed.
    engine::InputSystem::Current().SetBackend(input.get());
    input->ReportScreen();
    engine::ui::UISystem::Current();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>()->backgroundColor = kSky;
  }
  void TearDown() override {
    engine::Network::SetOverride(std::nullopt);
    if (engine::World::TryCurrent()) {
      engine::InputSystem::Current().SetBackend(nullptr);
      engine::RenderSystem::Current().SetBackend(nullptr);
    }
  }
  // Turns a screen point, with y counted from the bottom, into a picture row counted from the
  // opposite edge. In a picture 960 high, y 480 reads row 479 and y 0 reads row 959.
  engine::Color At(engine::Vector2 screen) const {
    const auto& p = renderer->lastPicture();
    return p.At(static_cast<int>(screen.x), p.height - 1 - static_cast<int>(screen.y));
  }

  // Declared first and so destroyed last, after the input backend and the world that draw on it.
  std::unique_ptr<engine::gl::Window> window;
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox, MobileAds> sdk;
  engine::testing::TestWorld tw;
  engine::gl::GlRenderBackend* renderer = nullptr;
  std::unique_ptr<engine::gl::SdlInputBackend> input;
};

TEST_F(OverlayWindowTest, AShownAdCoversTheGameWithItsCloseButtonUntilItCloses) {
  ASSERT_TRUE(
      sdk.SetProfile(nlohmann::json::parse(R"({"Interstitial": {"after": 0, "on_screen": 1}})")));
  FullScreenAdPtr ad;
  sdk.LoadInterstitial("unit", {},
                       [&](FullScreenAdPtr a, const std::optional<AdError>&) { ad = a; });
  tw.Frames(2);
  ASSERT_NE(ad, nullptr);
  const engine::Vector2 centre{270, 480};
  EXPECT_GT(At(centre).b, 0.9f) << "the game's sky before the ad";

  ad->Show();
  tw.Frames(2);
  const engine::Color panel = At(centre);
  EXPECT_LT(panel.r + panel.g + panel.b, 0.5f) << "the dark panel over the game";
  engine::GameObject* close = engine::ui::FindByPath("AdmobAdOverlay/Panel/BtnClose");
  ASSERT_NE(close, nullptr);
  const engine::ui::Rect rect = engine::ui::GetRectTransform(*close)->screenRect();
  // Samples 8 pixels inside the left edge at mid height, using the rectangle the button really has
  // on screen.
  const engine::Color button = At({rect.x + 8, rect.center().y});
  EXPECT_GT(button.r + button.g + button.b, 2.5f) << "the light close button";

  // The ad stays for 1 second, so 1.5 leaves time for it to close and for the game to be drawn
  // again.
  tw.Advance(1.5);
  EXPECT_GT(At(centre).b, 0.9f) << "the game again once the ad closed";
}

}  // namespace
}  // namespace sdk::mobile_ads
