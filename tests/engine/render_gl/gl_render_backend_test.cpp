// The window renderer end to end: a real SDL window with an OpenGL context (under xvfb-run
// with Mesa's software renderer in CI), a small scene and UI made in code, and the picture
// read back and checked at the places where each thing must show.
#include "engine/render/gl/gl_render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl/sdl_input_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render_gl/xvfb.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

using testing::XvfbRunInstalled;

constexpr Color kSky{0.45f, 0.75f, 1.0f, 1};
constexpr Color kBodyRed{0.9f, 0.12f, 0.12f, 1};

bool Close(const Color& a, const Color& b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class GlRenderBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Window::DisplayNamed()) {
      if (XvfbRunInstalled()) {
        FAIL() << "no display although xvfb-run is installed; run these tests through CTest, "
                  "which starts them under run_under_xvfb.sh";
      }
      GTEST_SKIP() << "no display and no xvfb-run; these tests run under xvfb-run";
    }
    window = Window::Open({.vsync = false});
    ASSERT_NE(window, nullptr);
    auto backend = GlRenderBackend::Create(*window);
    ASSERT_NE(backend, nullptr);
    renderer = backend.get();
    renderer->SetKeepPictures(true);
    RenderSystem::Current().SetBackend(std::move(backend));
    input = std::make_unique<SdlInputBackend>(*window);
    InputSystem::Current().SetBackend(input.get());
    input->ReportScreen();
    ui::UISystem::Current();
  }
  void TearDown() override {
    // GL objects go while their context still exists.
    if (World::TryCurrent()) {
      InputSystem::Current().SetBackend(nullptr);
      RenderSystem::Current().SetBackend(nullptr);
    }
  }

  // The colour at a screen point (pixels, bottom-left origin), averaged over 3 x 3 pixels.
  Color At(Vector2 screen) const {
    const Pixels& p = renderer->lastPicture();
    Color sum{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Color c =
            p.At(static_cast<int>(screen.x) + dx, p.height - 1 - static_cast<int>(screen.y) + dy);
        sum = {sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, 1};
      }
    }
    return sum;
  }
  Color AtWorld(Vector3 world) const {
    return At(Vector2(Camera::main()->WorldToScreenPoint(world)));
  }

  Camera& MakeCamera() {
    GameObject& g = GameObject::Create("Main Camera");
    g.tag = "MainCamera";
    g.transform().SetPosition({0, 2.2f, -8});
    g.transform().SetRotation(math::Euler(8, 0, 0));
    auto* cam = g.AddComponent<Camera>();
    cam->backgroundColor = kSky;
    cam->fieldOfView = 50;
    return *cam;
  }
  // Sky, sun, grass, and a figure (red body, pale head) with an emoji over it.
  Animator& MakeScene() {
    MakeCamera();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(math::Euler(50, -30, 0));
    sun.AddComponent<Light>();
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetLocalScale({3, 1, 3});
    auto* grass = ground.AddComponent<MeshRenderer>();
    grass->mesh = Primitive::Plane;
    grass->color = {0.35f, 0.75f, 0.25f, 1};

    GameObject& figure = GameObject::Create("Figure");
    auto* animator = figure.AddComponent<Animator>();
    auto part = [&](const char* name, Primitive mesh, Vector3 at, Vector3 scale, Color color) {
      GameObject& g = GameObject::Create(name);
      g.transform().SetParent(&figure.transform());
      g.transform().SetLocalPosition(at);
      g.transform().SetLocalScale(scale);
      auto* m = g.AddComponent<MeshRenderer>();
      m->mesh = mesh;
      m->color = color;
    };
    part("Body", Primitive::Capsule, {0, 1, 0}, {0.9f, 0.6f, 0.9f}, kBodyRed);
    part("Head", Primitive::Sphere, {0, 2.05f, 0}, {0.8f, 0.8f, 0.8f}, {1, 0.85f, 0.7f, 1});
    GameObject& emoji = GameObject::Create("Emoji");
    emoji.transform().SetParent(&figure.transform());
    emoji.transform().SetLocalPosition({0, 3.2f, 0});
    auto* sprite = emoji.AddComponent<SpriteRenderer>();
    sprite->text = "\xF0\x9F\x98\x8D";  // 😍
    sprite->size = 1;

    GameObject& hidden = GameObject::Create("Hidden");
    hidden.transform().SetPosition({2.5f, 1, 0});
    auto* box = hidden.AddComponent<MeshRenderer>();
    box->color = {1, 0, 1, 1};
    hidden.SetActive(false);
    return *animator;
  }

  // A root canvas laid out for 1080 x 1920, so it draws at half size on the 540 x 960 window.
  ui::RectTransform& MakeCanvas() {
    GameObject& g = ui::CreateUIObject("Canvas");
    g.AddComponent<ui::Canvas>();
    auto* scaler = g.AddComponent<ui::CanvasScaler>();
    scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    return *ui::GetRectTransform(g);
  }
  // An element pinned at the canvas's bottom-left corner: centre and size in canvas units.
  template <class T>
  T& Element(ui::RectTransform& parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject& g = ui::CreateUIObject(name, &parent);
    ui::RectTransform& rt = *ui::GetRectTransform(g);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return *g.AddComponent<T>();
  }

  std::unique_ptr<Window> window;  // before the world, so the world's GL objects go first
  testing::TestWorld tw;
  GlRenderBackend* renderer = nullptr;
  std::unique_ptr<SdlInputBackend> input;
};

TEST_F(GlRenderBackendTest, TheSceneShowsSkyGroundTheFigureAndItsEmojiButNothingSwitchedOff) {
  MakeScene();
  tw.Frames(3);
  ASSERT_EQ(renderer->lastPicture().width, 540);
  ASSERT_EQ(renderer->lastPicture().height, 960);

  const Color sky = At({270, 950});
  EXPECT_TRUE(Close(sky, kSky, 1.5f / 255)) << "sky " << Describe(sky);
  const Color ground = AtWorld({0, 0, -3.5f});
  EXPECT_TRUE(ground.g > ground.r + 0.15f && ground.g > ground.b + 0.2f)
      << "ground " << Describe(ground);
  const Color body = AtWorld({0, 1, 0});
  EXPECT_TRUE(body.r > 0.45f && body.g < 0.3f && body.b < 0.3f) << "body " << Describe(body);
  const Color emoji = AtWorld({0, 3.2f, 0});
  EXPECT_TRUE(emoji.r > 0.8f && emoji.g > 0.55f && emoji.b < 0.45f)
      << "the emoji's yellow face " << Describe(emoji);
  const Color hidden = AtWorld({2.5f, 1, 0});
  EXPECT_FALSE(hidden.r > 0.8f && hidden.b > 0.8f && hidden.g < 0.3f)
      << "a switched-off object is not drawn " << Describe(hidden);
  EXPECT_LE(renderer->lastDrawCalls(), 8) << "meshes of one primitive share a call";
}

TEST_F(GlRenderBackendTest, TheUIDrawsOnTopWithFillsGroupAlphaSpritesAndEmojiTexts) {
  MakeCamera();
  ui::RectTransform& canvas = MakeCanvas();
  // The emoji row: a white bar with three emoji buttons.
  Element<ui::Image>(canvas, "Row", {540, 120}, {1080, 240}).SetColor({1, 1, 1, 1});
  for (int i = 0; i < 3; ++i) {
    auto& label = Element<ui::Text>(canvas, "Emoji", {240.f + 300 * i, 120}, {200, 200});
    label.SetText("\xF0\x9F\x98\x80");  // 😀
    label.SetFontSize(140);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
  }
  // A half radial fill from the bottom, clockwise: its left half, over a white square.
  Element<ui::Image>(canvas, "FillBack", {200, 1700}, {240, 240}).SetColor({1, 1, 1, 1});
  auto& fill = Element<ui::Image>(canvas, "Fill", {200, 1700}, {240, 240});
  fill.SetColor({0.1f, 0.2f, 0.9f, 1});
  fill.SetType(ui::Image::Type::Filled);
  fill.SetFillMethod(ui::Image::FillMethod::Radial360);
  fill.SetFillAmount(0.5f);
  // A white square at half the group's alpha over a black one reads mid grey.
  Element<ui::Image>(canvas, "Black", {880, 1700}, {200, 200}).SetColor({0, 0, 0, 1});
  auto& faded = Element<ui::Image>(canvas, "Faded", {880, 1700}, {200, 200});
  faded.gameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  // A missing sprite draws a plain rectangle in its colour; a real one shows its picture.
  auto& missing = Element<ui::Image>(canvas, "Missing", {540, 1300}, {160, 160});
  missing.SetSprite("no_such_sprite");
  missing.SetColor({1, 0.5f, 0, 1});
  Element<ui::Image>(canvas, "Coin", {540, 1000}, {160, 160}).SetSprite("coin");
  auto& title = Element<ui::Text>(canvas, "Title", {540, 1850}, {800, 100});
  title.SetText("Level 1");
  title.SetFontSize(80);
  title.SetAlignment(ui::TextAnchor::MiddleCenter);
  title.SetColor({0.1f, 0.1f, 0.3f, 1});
  tw.Frames(3);

  for (int i = 0; i < 3; ++i) {
    const Color e = At({120.f + 150 * i, 60});
    EXPECT_TRUE(e.r > 0.8f && e.g > 0.6f && e.b < 0.45f) << "emoji " << i << " " << Describe(e);
  }
  EXPECT_TRUE(Close(At({10, 10}), {1, 1, 1, 1}, 0.02f)) << "the row's white bar";
  const Color filled = At({75, 850});
  const Color empty = At({125, 850});
  EXPECT_TRUE(Close(filled, {0.1f, 0.2f, 0.9f, 1}, 0.02f)) << "filled half " << Describe(filled);
  EXPECT_TRUE(Close(empty, {1, 1, 1, 1}, 0.02f)) << "empty half " << Describe(empty);
  EXPECT_TRUE(Close(At({440, 850}), {0.5f, 0.5f, 0.5f, 1}, 0.03f)) << Describe(At({440, 850}));
  EXPECT_TRUE(Close(At({270, 650}), {1, 0.5f, 0, 1}, 0.02f)) << Describe(At({270, 650}));
  const Color coin = At({291, 500});  // the gold between the star and the rim
  EXPECT_TRUE(coin.r > 0.85f && coin.g > 0.6f && coin.b < 0.6f) << "coin " << Describe(coin);

  // The title's letters: dark pixels inside its box, and only there.
  const Pixels& p = renderer->lastPicture();
  int dark = 0;
  for (int y = 960 - 950; y < 960 - 900; ++y) {
    for (int x = 70; x < 470; ++x) dark += p.At(x, y).b < 0.5f;
  }
  EXPECT_GT(dark, 200) << "the title's letters show";
}

TEST_F(GlRenderBackendTest, AFigureActingOutAStateMovesOnScreen) {
  Animator& animator = MakeScene();
  animator.Play("HappyClap");
  // The highest red row above the figure's centre, for a few moments of its pass.
  auto topOfBody = [&] {
    const Pixels& p = renderer->lastPicture();
    const Vector3 centre = Camera::main()->WorldToScreenPoint({0, 1, 0});
    for (int y = 0; y < p.height; ++y) {
      const Color c = p.At(static_cast<int>(centre.x), y);
      if (c.r > 0.45f && c.g < 0.3f && c.b < 0.3f) return y;
    }
    return -1;
  };
  int highest = 1 << 20, lowest = -1;
  for (int i = 0; i < 12; ++i) {
    tw.Frames(4);
    const int top = topOfBody();
    ASSERT_GE(top, 0) << "the body is on screen";
    highest = std::min(highest, top);
    lowest = std::max(lowest, top);
  }
  EXPECT_GT(lowest - highest, 5) << "a clapping figure hops";
}

TEST_F(GlRenderBackendTest, ScreenshotsWriteTheFrameAtTheirTimeAsPng) {
  MakeScene();
  testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "shot.png";
  renderer->CaptureAt(0.25, file);
  tw.Frames(10);
  EXPECT_FALSE(renderer->captured()) << "not before its time";
  tw.Frames(10);
  ASSERT_TRUE(renderer->captured());
  ASSERT_TRUE(renderer->captureWritten());
  const Pixels shot = Pixels::LoadPng(file);
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_TRUE(Close(shot.At(270, 10), kSky, 1.5f / 255));
  const Vector3 body = Camera::main()->WorldToScreenPoint({0, 1, 0});
  const Color red = shot.At(static_cast<int>(body.x), 959 - static_cast<int>(body.y));
  EXPECT_GT(red.r, 0.45f) << "the picture is the scene, not a blank";
}

TEST_F(GlRenderBackendTest, TheGameSeesTheWindowsSizeWhenItChanges) {
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(ui::ScreenSize::Current().height(), 960);
  SDL_SetWindowSize(window->handle(), 600, 800);
  // The X server confirms the new size with an event; poll until it has come.
  for (int i = 0; i < 100 && Screen::width() != 600; ++i) {
    SDL_Delay(10);
    tw.Frames(1);
  }
  EXPECT_EQ(Screen::width(), 600);
  EXPECT_EQ(Screen::height(), 800);
  EXPECT_EQ(ui::ScreenSize::Current().width(), 600);
  EXPECT_EQ(ui::ScreenSize::Current().height(), 800);
  EXPECT_GT(Screen::dpi(), 0);
  tw.Frames(1);
  EXPECT_EQ(renderer->lastPicture().width, 600) << "the next frame fills the new size";
}

}  // namespace
}  // namespace engine::gl
