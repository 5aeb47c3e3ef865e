/*
 * Tests how the render system turns the scene into a RenderFrame and passes it to a backend: what
 * gets in, in which order, and when a frame is built at all. The scene tests place objects, step
 * the world through NextFrame() and read the frame it returns; the backend tests step tw and count
 * draws. Under the default headless backend, frames are built only once something reads
 * system().lastFrame(), which NextFrame() does. The last test runs no frame and checks the
 * world-space bounds of each primitive.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/headless_render_backend.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// Matches by component id, so another mesh of the same shape does not count as this one.
bool HasMesh(const RenderFrame& f, const MeshRenderer& m) {
  return std::any_of(f.meshes.begin(), f.meshes.end(),
                     [&](const MeshDraw& d) { return d.renderer == m.id(); });
}

TEST_F(RenderTest, ASwitchedOffMeshIsNotInTheFrameAndReturnsWhenSwitchedOn) {
  struct Case {
    std::string name;
    // Switches the mesh in this case's own way; passing true has to undo what passing false did.
    std::function<void(MeshRenderer&, bool on)> set;
  };
  const std::vector<Case> cases = {
      {"renderer disabled", [](MeshRenderer& m, bool on) { m.SetEnabled(on); }},
      {"object inactive", [](MeshRenderer& m, bool on) { m.gameObject().SetActive(on); }},
      {"parent inactive",
       [](MeshRenderer& m, bool on) { m.transform().parent()->gameObject().SetActive(on); }},
  };
  MakeCamera("Camera", {0, 0, -10});
  // A control that stays on throughout, so a frame that lost everything would fail and not pass as
  // hidden.
  auto* always = Make("Always").AddComponent<MeshRenderer>();
  for (const Case& c : cases) {
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child");
    // The child hangs under a parent in every case, since the third one reaches that parent
    // through parent().
    child.transform().SetParent(&parent.transform());
    auto* mesh = child.AddComponent<MeshRenderer>();
    EXPECT_TRUE(HasMesh(NextFrame(), *mesh)) << c.name;
    c.set(*mesh, false);
    // NextFrame() returns a reference, so both checks on it are made before another frame is run.
    const RenderFrame& off = NextFrame();
    EXPECT_FALSE(HasMesh(off, *mesh)) << c.name;
    EXPECT_TRUE(HasMesh(off, *always)) << c.name;
    c.set(*mesh, true);
    EXPECT_TRUE(HasMesh(NextFrame(), *mesh)) << c.name;
    // Destroying the parent takes the child's mesh with it. One frame passes before the one that
    // is counted, where "Always" alone remains, hence 1.
    Destroy(parent);
    tw.Frames(1);
    EXPECT_EQ(NextFrame().meshes.size(), 1u) << c.name << ": a destroyed mesh leaves the frame";
  }
}

TEST_F(RenderTest, TheFrameCarriesTheMainCameraTheLightAndEachMeshAsPlaced) {
  Camera& cam = MakeCamera("Camera", {0, 6, -12}, {20, 10, 0});
  // With this tag the frame must be seen through this camera and not through "Other".
  cam.gameObject().tag = "MainCamera";
  cam.backgroundColor = {0.2f, 0.4f, 0.9f, 1};
  cam.fieldOfView = 45;
  MakeCamera("Other", {50, 0, 0});
  GameObject& sun = Make("Sun", {0, 0, 0}, {50, -30, 0});
  auto* light = sun.AddComponent<Light>();
  light->intensity = 1.3f;
  // A second, weaker light added later. The frame has room for one light, and it has to be the
  // Sun's.
  Make("Moon").AddComponent<Light>()->intensity = 0.1f;
  RenderSettings::Current().ambientLight = {0.1f, 0.2f, 0.3f, 1};

  GameObject& body = Make("Body", {1, 1, 2}, {0, 45, 0});
  // Position, turn and uneven scale all differ from the identity, so the world matrix check would
  // notice one left out.
  body.transform().SetLocalScale({0.5f, 1, 0.5f});
  auto* capsule = body.AddComponent<MeshRenderer>();
  capsule->mesh = Primitive::Capsule;
  capsule->color = {1, 0.5f, 0, 1};
  capsule->emission = {0.2f, 0, 0, 1};
  GameObject& ground = Make("Ground");
  ground.AddComponent<MeshRenderer>()->mesh = Primitive::Plane;

  const RenderFrame& f = NextFrame();
  EXPECT_EQ(f.frameCount, Time::frameCount());
  EXPECT_EQ(f.screenWidth, 540);
  EXPECT_EQ(f.screenHeight, 960);
  ASSERT_TRUE(f.camera.has_value());
  EXPECT_EQ(f.camera->camera, cam.id());
  EXPECT_EQ(f.clearColor, cam.backgroundColor);
  EXPECT_EQ(f.camera->view, cam.worldToCameraMatrix());
  // The aspect is width over height: 540 / 960 = 0.5625.
  EXPECT_EQ(f.camera->projection, cam.projectionMatrix(540.f / 960.f));
  EXPECT_FLOAT_EQ(f.camera->fieldOfView, 45);
  ASSERT_TRUE(f.light.has_value());
  EXPECT_EQ(f.light->light, light->id()) << "the first light switched on";
  ExpectNear(f.light->direction, sun.transform().forward(), 1e-6f);
  EXPECT_FLOAT_EQ(f.light->intensity, 1.3f);
  EXPECT_EQ(f.settings.ambientLight, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FALSE(f.settings.fog);
  EXPECT_TRUE(f.drawUI);

  ASSERT_EQ(f.meshes.size(), 2u);
  EXPECT_EQ(f.meshes[0].renderer, capsule->id()) << "in switch-on order";
  EXPECT_EQ(f.meshes[0].mesh, Primitive::Capsule);
  EXPECT_EQ(f.meshes[0].world, body.transform().localToWorldMatrix());
  EXPECT_EQ(f.meshes[0].color, capsule->color);
  EXPECT_EQ(f.meshes[0].emission, capsule->emission);
  EXPECT_EQ(f.meshes[1].mesh, Primitive::Plane);

  body.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(NextFrame().meshes[0].world, body.transform().localToWorldMatrix())
      << "rebuilt every frame";
}

TEST_F(RenderTest, WithoutACameraTheFrameIsClearedBlackAndStillListsTheScene) {
  Make("Box").AddComponent<MeshRenderer>();
  // A missing camera or light is an empty optional, so code that reads a frame must check
  // has_value() first.
  const RenderFrame& f = NextFrame();
  EXPECT_FALSE(f.camera.has_value());
  EXPECT_EQ(f.clearColor, Color::Black());
  EXPECT_FALSE(f.light.has_value());
  EXPECT_EQ(f.meshes.size(), 1u);
}

TEST_F(RenderTest, SpritesFaceTheCameraWhenBillboardedAndDrawBackToFront) {
  // Looking from z = -10 towards positive z, the distances are 5 for Near, 15 for Middle and 30
  // for Far. They are created as Near, Far, Middle, so leaving them in that order would fail.
  Camera& cam = MakeCamera("Camera", {0, 2, -10}, {10, 20, 0});
  auto sprite = [&](const char* name, const Vector3& at, const char* text) {
    // Turned 90 degrees about y, unlike the camera, so the rotation checks can tell a billboard
    // from a flat sprite.
    auto* s = Make(name, at, {0, 90, 0}).AddComponent<SpriteRenderer>();
    s->text = text;
    return s;
  };
  SpriteRenderer* nearOne = sprite("Near", {0, 2, -5}, "😍");
  SpriteRenderer* farOne = sprite("Far", {0, 2, 20}, "😡");
  SpriteRenderer* middle = sprite("Middle", {0, 2, 5}, "");
  middle->sprite = "coin";
  middle->billboard = false;
  middle->size = 0.5f;
  middle->transform().SetLocalScale({2, 3, 1});
  sprite("Nothing", {0, 2, 0}, "");

  const RenderFrame& f = NextFrame();
  ASSERT_EQ(f.sprites.size(), 3u) << "a sprite with neither a picture nor a text draws nothing";
  EXPECT_EQ(f.sprites[0].renderer, farOne->id());
  EXPECT_EQ(f.sprites[1].renderer, middle->id());
  EXPECT_EQ(f.sprites[2].renderer, nearOne->id());
  EXPECT_EQ(f.sprites[2].text, "😍");
  EXPECT_LT(math::Angle(f.sprites[2].rotation, cam.transform().rotation()), 1e-3f)
      << "a billboard turns with the camera";
  EXPECT_LT(math::Angle(f.sprites[1].rotation, middle->transform().rotation()), 1e-3f)
      << "a flat sprite keeps its object's turn";
  EXPECT_EQ(f.sprites[1].sprite, "coin");
  // Extent is size times the object's scale: 0.5 * 2 = 1 across and 0.5 * 3 = 1.5 up.
  EXPECT_FLOAT_EQ(f.sprites[1].extent.x, 1);
  EXPECT_FLOAT_EQ(f.sprites[1].extent.y, 1.5f);
  EXPECT_FLOAT_EQ(f.sprites[2].extent.x, 1);

  // From z = 40, looking back, the distances are 45 for Near, 35 for Middle and 20 for Far, which
  // reverses the order.
  cam.transform().SetPosition({0, 2, 40});
  cam.transform().SetEulerAngles({0, 180, 0});
  const RenderFrame& behind = NextFrame();
  EXPECT_EQ(behind.sprites[0].renderer, nearOne->id())
      << "seen from the other side the order turns";
  EXPECT_EQ(behind.sprites[2].renderer, farOne->id());
}

// Counts what reaches it; stands in for a window backend.
class CountingBackend final : public RenderBackend {
 public:
  // The count lives in the test, so it stays readable after the backend is replaced; it must
  // outlive the backend.
  explicit CountingBackend(int& draws) : draws_(draws) {}
  void Draw(const RenderFrame& frame) override {
    ++draws_;
    lastDrawUI_ = frame.drawUI;
  }
  bool IsHeadless() const override { return false; }
  // Starts as true, so a false read later must have come with a frame.
  bool lastDrawUI_ = true;

 private:
  int& draws_;
};

TEST_F(RenderTest, EachFrameGoesToThePluggedBackendAndNullBringsBackAHeadlessOne) {
  EXPECT_TRUE(system().backend().IsHeadless());
  tw.Frames(3);
  EXPECT_EQ(dynamic_cast<HeadlessRenderBackend&>(system().backend()).framesDrawn(), 3u);

  int draws = 0;
  auto counting = std::make_unique<CountingBackend>(draws);
  // Taken before the move, which leaves counting empty. The pointer is used only while this
  // backend is plugged in.
  CountingBackend* raw = counting.get();
  system().SetBackend(std::move(counting));
  system().SetDrawUI(false);
  tw.Frames(2);
  EXPECT_EQ(draws, 2);
  EXPECT_FALSE(raw->lastDrawUI_) << "the UI flag reaches the backend";
  EXPECT_FALSE(system().backend().IsHeadless());

  system().SetBackend(nullptr);
  MakeCamera("Camera");
  // Fetched again because this is a new backend: its count starts from 0, hence 1 below and not 3
  // + 1 = 4.
  auto& headless = dynamic_cast<HeadlessRenderBackend&>(system().backend());
  // Has to be asked for before the frame that is to be read back.
  headless.KeepFrames(true);
  tw.Frames(1);
  EXPECT_EQ(headless.framesDrawn(), 1u);
  EXPECT_TRUE(headless.lastFrame().camera.has_value())
      << "the headless backend keeps the last frame when asked to";
}

// What a headless run skips must still be there for whoever looks.
TEST_F(RenderTest, HeadlessFramesAreBuiltOnlyOnceSomethingReadsThem) {
  auto& headless = dynamic_cast<HeadlessRenderBackend&>(system().backend());
  MakeCamera("Camera", {0, 1, -10});
  GameObject& box = Make("Box", {0, 0, 0});
  box.AddComponent<MeshRenderer>();
  tw.Frames(2);
  EXPECT_EQ(headless.framesDrawn(), 2u) << "every render step reaches the backend";
  // This asks the backend, not the system, so it does not cause a frame to be built.
  EXPECT_FALSE(headless.lastFrame().camera.has_value())
      << "a backend that keeps nothing is handed no frame";

  // The first read builds the frame from the world as it stands.
  box.transform().SetPosition({3, 0, 0});
  const RenderFrame& now = system().lastFrame();
  ASSERT_EQ(now.meshes.size(), 1u);
  // Column 3 of the matrix holds the translation, so this is the box's world x.
  EXPECT_FLOAT_EQ(now.meshes[0].world[3].x, 3);
  EXPECT_EQ(now.frameCount, Time::frameCount());

  // From then on each render step builds its frame, as it stood in that step.
  box.transform().SetPosition({5, 0, 0});
  tw.Frames(1);
  box.transform().SetPosition({7, 0, 0});
  const RenderFrame& next = system().lastFrame();
  ASSERT_EQ(next.meshes.size(), 1u);
  EXPECT_FLOAT_EQ(next.meshes[0].world[3].x, 5) << "the frame of the render step, not of the read";
  // Two steps earlier and one now: reading frames through the system adds no draws.
  EXPECT_EQ(headless.framesDrawn(), 3u);
}

TEST_F(RenderTest, BoundsFollowThePrimitiveSizeAndTheTransform) {
  struct Case {
    std::string name;
    Primitive mesh;
    Vector3 position, euler, scale;
    Vector3 min, max;
  };
  const float d = std::sqrt(0.5f);  // half the diagonal of a unit square
  // The expected corners are in world space. The 1 x 1 x 1 box turned 45 degrees reaches 0.5 * cos
  // 45 + 0.5 * sin 45 = 0.707 along x and z. The capsule, 2 tall, reaches 1 along x once rolled 90
  // degrees about z. The cone, 1 tall, reaches 2 up and down at scale 4.
  const std::vector<Case> cases = {
      {"moved, scaled box", Primitive::Box, {1, 2, 3}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 3, 4}},
      {"box turned 45 degrees",
       Primitive::Box,
       {0, 0, 0},
       {0, 45, 0},
       {1, 1, 1},
       {-d, -0.5f, -d},
       {d, 0.5f, d}},
      {"sphere",
       Primitive::Sphere,
       {0, 0, 0},
       {0, 0, 0},
       {3, 3, 3},
       {-1.5f, -1.5f, -1.5f},
       {1.5f, 1.5f, 1.5f}},
      {"capsule stands 2 tall",
       Primitive::Capsule,
       {0, 1, 0},
       {0, 0, 0},
       {1, 1, 1},
       {-0.5f, 0, -0.5f},
       {0.5f, 2, 0.5f}},
      {"capsule on its side",
       Primitive::Capsule,
       {0, 0, 0},
       {0, 0, 90},
       {1, 1, 1},
       {-1, -0.5f, -0.5f},
       {1, 0.5f, 0.5f}},
      {"cylinder", Primitive::Cylinder, {0, 0, 0}, {0, 0, 0}, {2, 1, 2}, {-1, -1, -1}, {1, 1, 1}},
      {"cone",
       Primitive::Cone,
       {0, 0, 0},
       {0, 0, 0},
       {1, 4, 1},
       {-0.5f, -2, -0.5f},
       {0.5f, 2, 0.5f}},
      {"plane is flat and 10 wide",
       Primitive::Plane,
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 1},
       {-5, 0, -5},
       {5, 0, 5}},
      {"quad turned to face +x",
       Primitive::Quad,
       {0, 0, 0},
       {0, 90, 0},
       {1, 1, 1},
       {0, -0.5f, -0.5f},
       {0, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    GameObject& g = Make(c.name, c.position, c.euler);
    g.transform().SetLocalScale(c.scale);
    auto* m = g.AddComponent<MeshRenderer>();
    m->mesh = c.mesh;
    // No frame has run since the object was placed, so bounds() must work from the current
    // transform and mesh.
    const Bounds b = m->bounds();
    ExpectNear(b.min(), c.min, 1e-5f, c.name);
    ExpectNear(b.max(), c.max, 1e-5f, c.name);
  }
}

}  // namespace
}  // namespace engine::testing
