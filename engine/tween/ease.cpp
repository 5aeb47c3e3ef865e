/*
 * Maps a tween's progress to eased progress with one formula per curve and no stored state, so a
 * call depends on its arguments alone. Evaluate settles both ends first, leaving the switch only
 * values strictly between 0 and 1. The bounce eases share one helper, mirrored or halved as
 * needed.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// A third of a turn; with t * 10 in the sine, one oscillation spans 0.3 of the progress.
constexpr float kElastic = 2.f * kPi / 3.f;

// Four parabolas of equal curvature that meet at 1, since n equals d * d: at t = 2 / d the second
// gives 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// NaN fails the first comparison and so gives 0.
float Evaluate(Ease ease, float t) {
  // Clamping here, not in each formula, is what makes both ends exact for every curve.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.f * t * t;
      const float u = -2.f * t + 2.f;
      return 1.f - u * u / 2.f;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * u / 2.f;
    }
    case Ease::InBack:
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
      }
      const float u = 2.f * t - 2.f;
      return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::InElastic:
      // At t = 0 this formula would give about -0.0005, so the exact 0 depends on the early
      // return.
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
  }
  // Reached only by a value outside the enumerators, which then plays linearly.
  return t;
}

}  // namespace engine
