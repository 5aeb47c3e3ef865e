// Easing curves: how a tween's progress (0..1 of its duration) maps to progress of its value.
// The standard Penner shapes; back eases overshoot by 1.70158, elastic ones oscillate.
#pragma once

#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

// The ease a tween uses until SetEase says otherwise (sequences always play linearly).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A hand-made curve (an authored curve, a step function): gets 0..1, should return 0 at 0
// and 1 at 1 for the tween to start and end on its values.
using EaseFunction = std::function<float(float)>;

// The eased progress at `t`, clamped to [0, 1] first. Exactly 0 at 0 and exactly 1 at 1 for
// every ease; back, bounce and elastic eases leave [0, 1] (or touch its ends) in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
