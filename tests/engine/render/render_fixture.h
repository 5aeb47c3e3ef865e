// A test world on the default 540 x 960 screen with helpers that place objects, cameras and
// renderers, and read the frame the render system built.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() { Screen::Reset(); }
  ~RenderTest() override { Screen::Reset(); }

  static GameObject& Make(std::string_view name, const Vector3& position = {0, 0, 0},
                          const Vector3& euler = {0, 0, 0}) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(position);
    g.transform().SetEulerAngles(euler);
    return g;
  }

  static Camera& MakeCamera(std::string_view name, const Vector3& position = {0, 0, 0},
                            const Vector3& euler = {0, 0, 0}) {
    return *Make(name, position, euler).AddComponent<Camera>();
  }

  RenderSystem& system() { return tw.world().GetSystem<RenderSystem>(); }

  // Runs one frame and returns what it built.
  const RenderFrame& NextFrame() {
    tw.Frames(1);
    return system().lastFrame();
  }

  TestWorld tw;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance,
                       std::string_view what = {}) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace engine::testing
