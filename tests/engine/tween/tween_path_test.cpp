/*
 * Checks paths on their own, without a world, a clock or a tween. A path is built from points and
 * a type; Evaluate then takes a fraction of its length, and pointFractions tells at which fraction
 * each point lies. The tests hold these answers against each other, for straight legs, for
 * splines, and for paths with repeated points or no length.
 */
#include "engine/tween/tween_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Neighbouring points all differ and the legs are unequal, about 4, 6.3, 7.1 and 6.1 units, so
// fractions spaced evenly by index would not match the distances.
const std::vector<Vector3> kZigzag = {{0, 0, 0}, {4, 0, 0}, {4, 2, 6}, {-3, 1, 6}, {-3, 0, 0}};

TEST(TweenPathTest, BothKindsOfPathPassThroughEveryPointAtItsFraction) {
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
    const TweenPath path(kZigzag, type);
    const std::vector<float>& at = path.pointFractions();
    ASSERT_EQ(at.size(), kZigzag.size());
    EXPECT_EQ(at.front(), 0.f);
    EXPECT_EQ(at.back(), 1.f);
    for (std::size_t i = 0; i < kZigzag.size(); ++i) {
      SCOPED_TRACE(i);
      if (i > 0) {
        EXPECT_GT(at[i], at[i - 1]);
      }
      ExpectNear(path.Evaluate(at[i]), kZigzag[i], 1e-4f);
    }
  }
}

TEST(TweenPathTest, ALinearPathIsWalkedAtConstantSpeedAlongItsLegs) {
  // Legs of 2 and 8: half the length lies 3 units into the second leg.
  const TweenPath path({{0, 0, 0}, {2, 0, 0}, {2, 0, 8}}, PathType::Linear);
  EXPECT_FLOAT_EQ(path.length(), 10.f);
  ExpectNear(path.Evaluate(0.5f), {2, 0, 3}, 1e-5f);
  ExpectNear(path.Evaluate(0.1f), {1, 0, 0}, 1e-5f);
  EXPECT_FLOAT_EQ(path.pointFractions()[1], 0.2f);
}

TEST(TweenPathTest, ACatmullRomPathIsWalkedAtConstantSpeedAndIsLongerThanItsChords) {
  const TweenPath curve(kZigzag, PathType::CatmullRom);
  const TweenPath chords(kZigzag, PathType::Linear);
  EXPECT_GT(curve.length(), chords.length());
  EXPECT_LT(curve.length(), chords.length() * 1.5f);
  // Equal steps of the fraction cover equal distances (a walk by the spline's own
  // parameter would crawl near the points and rush between them).
  constexpr int kSteps = 200;
  // The distance between two samples cuts straight across the curve and is slightly shorter than
  // the arc, hence the 5 percent margin below.
  const float expected = curve.length() / kSteps;
  Vector3 previous = curve.Evaluate(0);
  for (int i = 1; i <= kSteps; ++i) {
    const Vector3 p = curve.Evaluate(static_cast<float>(i) / kSteps);
    ASSERT_NEAR(glm::length(p - previous), expected, expected * 0.05f) << "step " << i;
    previous = p;
  }
}

TEST(TweenPathTest, APathWithoutLengthStaysOnItsPoint) {
  const TweenPath single({{1, 2, 3}}, PathType::CatmullRom);
  EXPECT_EQ(single.length(), 0.f);
  ExpectNear(single.Evaluate(0.5f), {1, 2, 3}, 0);
  ASSERT_EQ(single.pointFractions().size(), 1u);

  const TweenPath repeated({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, PathType::CatmullRom);
  ExpectNear(repeated.Evaluate(0.7f), {1, 2, 3}, 0);
  // With no length to divide by, every fraction is 0, the last one included, which otherwise is 1.
  EXPECT_EQ(repeated.pointFractions(), (std::vector<float>{0, 0, 0}));
}

TEST(TweenPathTest, RepeatedPointsInsideAPathAreSteppedOver) {
  // The legs are 5, 0 and 5, so the doubled point has the fraction 0.5 twice. Evaluating 0.75
  // gives 7.5 units, 2.5 into the last leg; the empty leg must not cause a division by zero.
  const TweenPath path({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 5}}, PathType::Linear);
  EXPECT_FLOAT_EQ(path.length(), 10.f);
  EXPECT_EQ(path.pointFractions()[1], path.pointFractions()[2]);
  ExpectNear(path.Evaluate(0.75f), {5, 0, 2.5f}, 1e-5f);
}

}  // namespace
}  // namespace engine
