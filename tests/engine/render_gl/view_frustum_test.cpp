/*
 * Checks the test that skips drawing what the camera cannot see. ViewFrustum is built from a
 * view-projection matrix, and Excludes takes a model matrix with a radius around the model's
 * origin. The first test uses hand-picked placements; the second compares random ones with the
 * real vertices in clip space.
 */
#include "engine/render/gl/view_frustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/render/gl/primitive_mesh.h"

namespace engine::gl {
namespace {

// A 60-degree camera at the origin looking down -z, seeing from 0.3 m to 100 m.
Matrix4 ViewProjection() {
  // The 60 degrees are vertical; at 10 m the view reaches 10 * tan(30) * 9/16, about 3.25 m, to
  // either side.
  return glm::perspective(glm::radians(60.f), 9.f / 16.f, 0.3f, 100.f) *
         glm::lookAt(Vector3(0), Vector3(0, 0, -1), Vector3(0, 1, 0));
}

Matrix4 At(const Vector3& p, float scale = 1) {
  return glm::scale(glm::translate(Matrix4(1), p), Vector3(scale));
}

TEST(ViewFrustumTest, LeavesOutOnlyWhatLiesWhollyBeyondAPlane) {
  const ViewFrustum view(ViewProjection());
  Matrix4 sheared = At({-6.5f, 0, -10});
  // The model point (1, 1, 0) lands at x = -6.5 + 1 + 3 = -2.5, inside the left edge at about
  // -3.25. A reach taken from the x column alone, of length 1, would miss it.
  sheared[1][0] = 3;  // y leans into x: the box reaches much farther right than its columns
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string what;
    Matrix4 model;
    float radius;
    bool excluded;
  };
  // At x -4 the centre is about 0.75 m outside the left edge, so a reach of 2 comes back into
  // view, whether it stems from the radius or the scale. At z 0.5 a radius of 1 reaches z -0.5,
  // past the near plane at -0.3.
  const Case cases[] = {
      {"in front", At({0, 0, -10}), 1, false},
      {"behind the camera", At({0, 0, 5}), 1, true},
      {"just behind, reaching past the near plane", At({0, 0, 0.5f}), 1, false},
      {"far to the left", At({-20, 0, -10}), 1, true},
      {"centre outside on the left, edge inside", At({-4, 0, -10}), 2, false},
      {"the same, reached only by its scale", At({-4, 0, -10}, 2), 1, false},
      {"beyond the far plane", At({0, 0, -120}), 5, true},
      {"sheared into view", sheared, 1, false},
      {"a matrix with NaN", At({nan, 0, -10}), 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.Excludes(c.model, c.radius), c.excluded) << c.what;
}

TEST(ViewFrustumTest, NothingLeftOutHasAVertexInView) {
  const Matrix4 viewProjection = ViewProjection();
  const ViewFrustum view(viewProjection);
  // A fixed seed repeats the same placements on each run, so a failing case number can be found
  // again.
  Random::Seed(5);
  int excluded = 0;
  for (Primitive p : {Primitive::Sphere, Primitive::Cylinder, Primitive::Plane}) {
    const PrimitiveMesh mesh = BuildPrimitiveMesh(p);
    const float radius = BoundingRadius(mesh);
    for (int i = 0; i < 300; ++i) {
      Matrix4 model =
          glm::translate(Matrix4(1), Vector3(Random::Range(-30.f, 30.f), Random::Range(-30.f, 30.f),
                                             Random::Range(-60.f, 20.f)));
      model = glm::rotate(model, Random::Range(0.f, 6.f), glm::normalize(Vector3(1, 2, 3)));
      model = glm::scale(model, Vector3(Random::Range(0.2f, 4.f), Random::Range(0.2f, 4.f),
                                        Random::Range(0.2f, 4.f)));
      // A mesh that is kept though out of view costs only drawing time, so just the excluded ones
      // are checked.
      if (!view.Excludes(model, radius)) continue;
      ++excluded;
      for (const MeshVertex& v : mesh.vertices) {
        const Vector4 clip = viewProjection * model * Vector4(v.position, 1);
        // A point is in view when x, y and z lie within -w to w, before any division. Behind the
        // camera w is negative, so nothing there passes.
        const bool inside =
            std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
        ASSERT_FALSE(inside) << PrimitiveName(p) << " case " << i;
      }
    }
  }
  // Without this, a frustum that excludes nothing would pass the loop without one vertex being
  // checked.
  EXPECT_GT(excluded, 100) << "the random placements should leave many meshes out of view";
}

}  // namespace
}  // namespace engine::gl
