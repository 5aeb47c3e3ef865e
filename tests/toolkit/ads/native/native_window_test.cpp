// The native ads as a player sees them in a real window: the collapsible strip at the bottom
// with its green call to action over the game, and the native interstitial's page covering
// the game. Runs inside xvfb-run (skipped where missing).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/service_scope.h"
#include "engine/input/input_system.h"
#include "engine/platform/network.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/sdl_input_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "sdk/common/event_log.h"
#include "sdk/mobile_ads/sandbox.h"
#include "tests/engine/render_gl/xvfb.h"
#include "tests/support/test_world.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_ad_layout.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_collap_panel.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"

namespace KobuToolKit::testing {
namespace {

// Draws the native ads through a real OpenGL window and judges them by the colours of single
// pixels in the last picture drawn. The fixture connects the window, renderer and input to the
// test world and lays out a game canvas over a sky-coloured camera. The test then loads an ad,
// shows it, lets frames pass and only then samples, because the sampling helpers read the finished
// picture and the current layout.
constexpr engine::Color kSky{0.45f, 0.75f, 1.0f, 1};

class NativeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Where xvfb-run is installed, a missing display means the test was started the wrong way and
    // fails. Only a machine with neither is skipped.
    if (!engine::gl::Window::DisplayNamed()) {
      if (engine::testing::XvfbRunInstalled()) FAIL() << "no display; run through CTest";
      GTEST_SKIP() << "no display and no xvfb-run";
    }
    window = engine::gl::Window::Open({.vsync = false});
    ASSERT_NE(window, nullptr);
    auto backend = engine::gl::GlRenderBackend::Create(*window);
    ASSERT_NE(backend, nullptr);
    // The raw pointer is taken before ownership moves to the render system, and is usable only
    // while that system keeps the backend.
    renderer = backend.get();
    renderer->SetKeepPictures(true);
    engine::RenderSystem::Current().SetBackend(std::move(backend));
    input = std::make_unique<engine::gl::SdlInputBackend>(*window);
    // The input system gets a bare pointer while the fixture keeps ownership, so TearDown has to
    // detach it before the members are destroyed.
    engine::InputSystem::Current().SetBackend(input.get());
    input->ReportScreen();
    engine::ui::UISystem::Current();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>()->backgroundColor = kSky;

    // A game screen's canvas, laid out for 1080 x 1920 as the game's are.
    engine::GameObject& screen = engine::ui::CreateUIObject("Screen");
    screen.AddComponent<engine::ui::Canvas>();
    auto* scaler = screen.AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    screenRect = engine::ui::GetRectTransform(screen);

    NativeAdSettings& settings = NativeAdSettings::Current();
    settings.nativeCollapID = "collap-unit";
    settings.nativeInterID = "inter-unit";
    Advertisements::Instance();
  }
  void TearDown() override {
    engine::Network::SetOverride(std::nullopt);
    // GoogleTest calls TearDown even after SetUp skipped or failed, so the world is looked up
    // before its backends are detached.
    if (engine::World::TryCurrent()) {
      engine::InputSystem::Current().SetBackend(nullptr);
      engine::RenderSystem::Current().SetBackend(nullptr);
    }
  }
  // Screen positions count upwards from the bottom and picture rows downwards from the top, so y
  // is flipped: in a picture 600 rows high, y 0 reads row 599. The point must lie inside the
  // picture.
  engine::Color At(engine::Vector2 screen) const {
    const auto& p = renderer->lastPicture();
    return p.At(static_cast<int>(screen.x), p.height - 1 - static_cast<int>(screen.y));
  }
  float ScreenHeight() const { return static_cast<float>(renderer->lastPicture().height); }
  // A path that is not found records a failure without stopping the test, and the corner (0, 0)
  // stands in for the centre.
  engine::Vector2 Centre(std::string_view path) const {
    engine::GameObject* object = engine::ui::FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {0, 0};
    return engine::ui::GetRectTransform(*object)->screenRect().center();
  }

  // Members are destroyed in reverse order, so the window, declared first, outlives the world and
  // the input backend made from it.
  std::unique_ptr<engine::gl::Window> window;
  engine::ScopedService<sdk::EventLog> log;
  engine::ScopedService<sdk::mobile_ads::Sandbox, sdk::mobile_ads::MobileAds> sdk;
  engine::testing::TestWorld tw;
  engine::gl::GlRenderBackend* renderer = nullptr;
  std::unique_ptr<engine::gl::SdlInputBackend> input;
  engine::ui::RectTransform* screenRect = nullptr;
};

TEST_F(NativeWindowTest, TheStripSitsAtTheBottomWithItsCallToActionAndThePageCoversTheGame) {
  NativeCollapAdController& collap = *NativeCollapAdController::Instance();
  collap.LoadNativeAd();
  ASSERT_TRUE(tw.RunUntil([&] { return collap.IsNativeAdAvailable(); }, 5));
  NativeAdLayout::BuildNativeCollapPanel(screenRect).SetActive(true);
  tw.Advance(0.5);

  const engine::Vector2 cta = Centre("Screen/NativeCollapPanel/Container/CallToAction");
  const engine::Color button = At(cta + engine::Vector2(-40, 0));
  EXPECT_GT(button.g, button.r + 0.2f) << "a green call to action";
  EXPECT_LT(cta.y, ScreenHeight() * 0.2f) << "at the bottom of the screen";
  engine::GameObject* container = engine::ui::FindByPath("Screen/NativeCollapPanel/Container");
  ASSERT_NE(container, nullptr);
  const engine::ui::Rect strip = engine::ui::GetRectTransform(*container)->screenRect();
  // Four pixels above the strip's lower edge, halfway across. The sky's channels add up to only
  // 2.2, so a sum above 2.7 cannot be bare sky.
  const engine::Color card = At(engine::Vector2(strip.x + strip.width / 2, strip.y + 4));
  EXPECT_GT(card.r + card.g + card.b, 2.7f) << "a light card over the sky";
  const engine::Color sky = At(engine::Vector2(10, ScreenHeight() * 0.6f));
  EXPECT_GT(sky.b, 0.9f) << "the game above it";

  NativeInterAdController& inter = *NativeInterAdController::Instance();
  inter.LoadNativeAd();
  ASSERT_TRUE(tw.RunUntil([&] { return inter.IsNativeAdAvailable(); }, 5));
  CustomNativeInter::Instance()->ShowNativeInter({});
  tw.Frames(2);
  // The same sky would give 2.2 here, so a sum below 0.5 needs a nearly opaque dark cover reaching
  // the upper part of the screen.
  const engine::Color covered = At(engine::Vector2(10, ScreenHeight() * 0.9f));
  EXPECT_LT(covered.r + covered.g + covered.b, 0.5f) << "the page's dark cover";
  const engine::Color pageButton =
      At(Centre("CustomNativeInter/Page/Container/Card/CallToAction") + engine::Vector2(-60, 0));
  EXPECT_GT(pageButton.g, pageButton.r + 0.2f) << "the page's green call to action";
}

}  // namespace
}  // namespace KobuToolKit::testing
