#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

struct Pose {
  std::string name;
  Vector3 position;
  Vector3 euler;
};

const std::vector<Pose> kPoses = {
    {"at the origin looking along +z", {0, 0, 0}, {0, 0, 0}},
    {"turned to look along +x", {2, 1, -3}, {0, 90, 0}},
    {"tilted down and turned", {0, 8, -10}, {30, -45, 0}},
    {"rolled", {1, 2, 3}, {-10, 200, 25}},
};

TEST_F(RenderTest, TheRayThroughTheScreenCentreIsTheCameraForwardFromTheNearPlane) {
  for (const Pose& pose : kPoses) {
    Camera& cam = MakeCamera(pose.name, pose.position, pose.euler);
    cam.nearClipPlane = 0.3f;
    const Ray ray = cam.ScreenPointToRay({Screen::width() / 2.f, Screen::height() / 2.f});
    const Vector3 forward = cam.transform().forward();
    ExpectNear(ray.direction, forward, 1e-5f, pose.name);
    ExpectNear(ray.origin, pose.position + forward * 0.3f, 1e-4f, pose.name);
    ExpectNear(ray.GetPoint(2), ray.origin + forward * 2.f, 1e-4f, pose.name);
  }
}

TEST_F(RenderTest, CornerRaysOpenByTheVerticalFieldOfViewAndTheScreenAspect) {
  struct Case {
    float fieldOfView;
    int width, height;
  };
  const std::vector<Case> cases = {
      {60, 540, 960}, {30, 540, 960}, {90, 960, 540}, {120, 800, 800}, {10, 1080, 1920}};
  for (const Case& c : cases) {
    Screen::Set(c.width, c.height, 160);
    Camera& cam = MakeCamera("Camera", {3, 1, 2}, {15, 70, 0});
    cam.fieldOfView = c.fieldOfView;
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    const float vertical = c.fieldOfView / 2;
    const float horizontal =
        std::atan(std::tan(vertical * math::kDeg2Rad) * aspect) * math::kRad2Deg;
    const std::string what = "fov " + std::to_string(c.fieldOfView) + " on " +
                             std::to_string(c.width) + "x" + std::to_string(c.height);

    // In the camera's own axes the top-right ray leans right and up by the half angles.
    const Vector3 topRight = cam.transform().InverseTransformDirection(
        cam.ScreenPointToRay({static_cast<float>(c.width), static_cast<float>(c.height)})
            .direction);
    EXPECT_NEAR(std::atan2(topRight.y, topRight.z) * math::kRad2Deg, vertical, 1e-3f) << what;
    EXPECT_NEAR(std::atan2(topRight.x, topRight.z) * math::kRad2Deg, horizontal, 1e-3f) << what;
    const Vector3 bottomLeft =
        cam.transform().InverseTransformDirection(cam.ScreenPointToRay({0, 0}).direction);
    EXPECT_NEAR(std::atan2(bottomLeft.y, bottomLeft.z) * math::kRad2Deg, -vertical, 1e-3f) << what;
    EXPECT_NEAR(std::atan2(bottomLeft.x, bottomLeft.z) * math::kRad2Deg, -horizontal, 1e-3f)
        << what;
    Destroy(cam.gameObject());
    tw.Frames(1);
  }
}

// Points around a turned camera, with the side of the screen each must land on.
struct Seen {
  std::string name;
  Vector3 local;  // in the camera's axes: right, up, forward
  int side;       // -1 left/bottom half, +1 right/top half, 0 centre
};

const std::vector<Seen> kSeen = {
    {"straight ahead", {0, 0, 5}, 0},
    {"right and up", {1, 2, 6}, 1},
    {"left and down", {-2, -1.5f, 4}, -1},
    {"far away", {30, 40, 300}, 1},
    {"just past the near plane", {-0.01f, -0.02f, 0.2f}, -1},
};

TEST_F(RenderTest, WorldToScreenPointAndScreenPointToRayUndoEachOther) {
  Camera& cam = MakeCamera("Camera", {4, 3, -6}, {20, -35, 0});
  const Transform& t = cam.transform();
  const Vector2 centre{Screen::width() / 2.f, Screen::height() / 2.f};
  for (const Seen& s : kSeen) {
    const Vector3 world =
        t.position() + t.right() * s.local.x + t.up() * s.local.y + t.forward() * s.local.z;
    const Vector3 screen = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, s.local.z, 1e-3f) << s.name << ": z is the depth along forward";
    if (s.side == 0) {
      EXPECT_NEAR(screen.x, centre.x, 1e-2f) << s.name;
      EXPECT_NEAR(screen.y, centre.y, 1e-2f) << s.name;
    } else {
      EXPECT_EQ(screen.x > centre.x, s.side > 0)
          << s.name << ": right of the camera is right on screen";
      EXPECT_EQ(screen.y > centre.y, s.side > 0) << s.name << ": above the camera is up on screen";
    }
    const Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
    const Vector3 toPoint = world - ray.origin;
    const float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0) << s.name;
    EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f * s.local.z)
        << s.name << ": the ray passes through";
    ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f * s.local.z, s.name);
    const Vector3 viewport = cam.WorldToViewportPoint(world);
    ExpectNear(cam.ViewportToWorldPoint(viewport), world, 1e-3f * s.local.z, s.name);
  }
}

TEST_F(RenderTest, TheMatricesDrawPointsWhereWorldToScreenPointPutsThem) {
  Camera& cam = MakeCamera("Camera", {-2, 5, 1}, {25, 130, 0});
  cam.nearClipPlane = 0.5f;
  cam.farClipPlane = 200;
  const Transform& t = cam.transform();
  const Matrix4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
  for (const Seen& s : kSeen) {
    const Vector3 world =
        t.position() + t.right() * s.local.x + t.up() * s.local.y + t.forward() * s.local.z;
    const Vector4 clip = viewProjection * Vector4(world, 1);
    const Vector3 screen = cam.WorldToScreenPoint(world);
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * Screen::width(), screen.x, 1e-2f) << s.name;
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * Screen::height(), screen.y, 1e-2f) << s.name;
    ExpectNear(Vector3(cam.worldToCameraMatrix() * Vector4(world, 1)), s.local, 1e-3f, s.name);
  }
  // Depth in OpenGL's clip space: -1 on the near plane, +1 on the far one.
  for (const auto& [distance, ndc] : std::vector<std::pair<float, float>>{{0.5f, -1}, {200, 1}}) {
    const Vector4 clip = viewProjection * Vector4(t.position() + t.forward() * distance, 1);
    EXPECT_NEAR(clip.z / clip.w, ndc, 1e-4f) << distance;
  }
}

TEST_F(RenderTest, UnusableAuthoredValuesStillGiveAFiniteViewAndAreLoggedOnce) {
  Camera& cam = MakeCamera("Camera");
  cam.fieldOfView = 0;
  cam.nearClipPlane = -1;
  cam.farClipPlane = -5;
  const Matrix4 p = cam.projectionMatrix();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j])) << i << "," << j;
  }
  const Ray ray = cam.ScreenPointToRay({10, 10});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  EXPECT_TRUE(Log::Contains("camera on 'Camera'"));
  Log::ClearRecent();
  cam.projectionMatrix();
  EXPECT_FALSE(Log::Contains("camera on 'Camera'"))
      << "a camera drawn every frame must not flood the log";
}

TEST_F(RenderTest, TheMainCameraIsTheTaggedOneSwitchedOnElseTheFirstSwitchedOn) {
  EXPECT_EQ(Camera::main(), nullptr) << "no camera yet";
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), &first) << "untagged: the first switched on";

  Camera& tagged = MakeCamera("Tagged");
  tagged.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), &tagged) << "the tag wins over switch-on order";

  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first) << "a disabled tagged camera does not count";
  tagged.SetEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first) << "nor one on an inactive object";

  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  first.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &second) << "switching back on puts a camera last in line";

  Destroy(second.gameObject());
  tw.Frames(1);
  EXPECT_EQ(Camera::main(), &first) << "a destroyed camera drops out";
  tagged.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &tagged);
}

}  // namespace
}  // namespace engine::testing
