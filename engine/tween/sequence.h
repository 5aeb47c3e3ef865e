// Sequence: a tween that plays other tweens on a timeline: one after another (Append), side
// by side (Join, Insert), with pauses and callbacks between. Build it right after making it,
// before it starts (the next tweens step); it then owns its tweens: their own pause, update
// clock, time scale and loops-forever settings no longer apply, and killing the sequence
// kills them. A nested tween reads its start value when the timeline reaches it, so appended
// moves chain from where the previous one ended. Sequences play linearly and loop only by
// restarting, which puts every nested tween back to its start value (nested OnStart runs
// once; nested OnComplete once per pass).
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControls(id) {}
  operator Tween() const { return Tween(id_); }

  // Plays `tween` (its delay and passes included) after everything added so far.
  Sequence Append(const Tween& tween) const;
  // Plays `tween` at the same time as the last appended one.
  Sequence Join(const Tween& tween) const;
  // Plays `tween` from `atSeconds` into the timeline.
  Sequence Insert(float atSeconds, const Tween& tween) const;
  // Waits `seconds` before what is appended next.
  Sequence AppendInterval(float seconds) const;
  // Calls `call` once the timeline gets here (each pass).
  Sequence AppendCallback(std::function<void()> call) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> call) const;
};

}  // namespace engine
