/*
 * Checks Evaluate, which maps a tween's progress to eased progress, for its end points, key
 * values, extremes and direction. The end points are compared exactly, values along the curves
 * within a small tolerance. Curves that overshoot or bounce are kept out of the check that values
 * do not step back.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The list is written by hand, so an ease missing from it escapes the end point checks.
const std::vector<Ease> kAllEases = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
};

TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(static_cast<int>(e));
    // The comparison is exact because rounding in a sine or a power could leave a finished tween a
    // hair off its end value.
    EXPECT_EQ(Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.f), 1.f);
    // Progress outside [0, 1] is clamped, so a late frame never overshoots the end value.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, EachEaseFollowsItsCurveAtKeyPoints) {
  // Out curves mirror the In ones: OutQuad at 0.5 is 1 - 0.25 = 0.75. InOut curves join two
  // halves: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
  // OutBounce at 0.5 is on its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Linear, 0.77f, 0.77f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, (1.f - std::sqrt(0.5f)) / 2.f},
      // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Linear is exact, not merely close: loading bars show it as a number.
  EXPECT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

struct RangeCase {
  Ease ease;
  float lowest;   // the curve's minimum over [0, 1]
  float highest;  // and its maximum
};

// With s = 1.70158, InBack is (s + 1)t^3 - s * t^2. It is lowest at t = 2s / (3(s + 1)), about
// 0.42, where it equals -4s^3 / (27(s + 1)^2), about -0.1. OutBack mirrors this to 1.1.
TEST(EaseTest, BackEasesOvershootByTheStandardAmountWhileOthersStayWithinTheirEnds) {
  // Overshoot 1.70158 is the one that swings 10 % past the end (InOutBack a touch more).
  const RangeCase cases[] = {
      {Ease::OutBack, 0.f, 1.1f},           {Ease::InBack, -0.1f, 1.f},
      {Ease::InOutBack, -0.1002f, 1.1002f}, {Ease::OutQuad, 0.f, 1.f},
      {Ease::InOutCubic, 0.f, 1.f},         {Ease::OutSine, 0.f, 1.f},
      {Ease::OutBounce, 0.f, 1.f},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // Both start from 0, the value of the curves at t = 0, so a minimum of 0 means that the curve
    // did not dip below its start.
    float lo = 0, hi = 0;
    // Steps of 1/10000 may miss the exact extreme, but a curve is nearly flat there, so the error
    // stays well within the tolerance.
    for (int i = 0; i <= 10000; ++i) {
      const float v = Evaluate(c.ease, static_cast<float>(i) / 10000.f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, c.lowest, 2e-4f);
    EXPECT_NEAR(hi, c.highest, 2e-4f);
  }
}

TEST(EaseTest, MonotoneEasesNeverStepBack) {
  // Back, bounce and elastic eases are left out because they turn back by design.
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                 Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}) {
    SCOPED_TRACE(static_cast<int>(e));
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 1000.f);
      // There is no tolerance here: even a step back caused by rounding fails. Equal neighbours
      // are allowed, as a flat start or end can produce them.
      ASSERT_GE(v, previous);
      previous = v;
    }
  }
}

}  // namespace
}  // namespace engine
