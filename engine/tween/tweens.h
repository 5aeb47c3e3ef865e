// Tweens: where tweens are made and killed. Generic getter/setter tweens of the runtime's
// value types, virtual tweens and delayed calls, transform shortcuts, sequences, and control
// by target. Every tween starts in the next tweens step of the current world (World::Tick
// step 5), on game time, with ease kDefaultEase (OutQuad), once; a Tween handle changes that.
//
// Getter/setter tweens read their start value from the getter when they start (after their
// delay) and write through the setter on every step. When the getter or setter reaches into
// an object, name it with SetTarget or SetLink: once it is destroyed the tween ends silently
// and neither is called again. Transform shortcuts do this for their transform (the target).
// Durations are seconds (or units per second for speed-based tweens); angles are degrees.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_path.h"

namespace engine {

enum class RotateMode {
  Fast,           // the shortest way to the end rotation (a full turn does nothing)
  FastBeyond360,  // through the Euler angles as given, so (0, 720, 0) spins twice
};

struct PathOptions {
  PathType type = PathType::Linear;
  bool local = false;         // waypoints in the parent's space; the walk sets localPosition
  bool orientToPath = false;  // turn the object to face the way it walks
  bool orientVerticalAxisOnly = true;  // ... turning about the vertical axis only
};

class Tweens {
 public:
  Tweens() = delete;

  // ---- values through a getter and a setter ----
  static Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration);
  static Tween To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, const Vector2& end,
                  float duration);
  static Tween To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& end,
                  float duration);
  static Tween To(TweenGetter<Color> getter, TweenSetter<Color> setter, const Color& end,
                  float duration);
  // Rotations take the shortest way (slerp).
  static Tween To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter,
                  const Quaternion& end, float duration);
  // Only the alpha of a colour; the other channels are read anew each step, so a tween of
  // the colour itself can run alongside.
  static Tween Fade(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha,
                    float duration);
  // A value that belongs to nobody (a loading bar's shown progress): `onValue` gets it each
  // step, from `from` to `to`.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls `call` after `seconds` (it is the tween's OnComplete); chain SetUpdate(true) to
  // wait on real time, which Behaviour::Invoke cannot.
  static Tween DelayedCall(float seconds, std::function<void()> call);
  // A tween of a kind of value of the caller's own (see TweenDriver).
  static Tween Custom(std::unique_ptr<TweenDriver> driver, float duration);

  // ---- transforms (the transform is the target) ----
  static Tween Move(Transform& transform, const Vector3& end, float duration);  // world
  static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
  // One world axis; the other two stay free for others to move.
  static Tween MoveX(Transform& transform, float end, float duration);
  static Tween MoveY(Transform& transform, float end, float duration);
  static Tween MoveZ(Transform& transform, float end, float duration);
  static Tween LocalMoveX(Transform& transform, float end, float duration);
  static Tween LocalMoveY(Transform& transform, float end, float duration);
  static Tween LocalMoveZ(Transform& transform, float end, float duration);
  static Tween Rotate(Transform& transform, const Vector3& eulerEnd, float duration,
                      RotateMode mode = RotateMode::Fast);  // world
  static Tween LocalRotate(Transform& transform, const Vector3& eulerEnd, float duration,
                           RotateMode mode = RotateMode::Fast);
  static Tween Scale(Transform& transform, const Vector3& end, float duration);  // local
  static Tween Scale(Transform& transform, float end, float duration);
  // Turns to face `worldPoint` as seen from where the object is when the tween starts;
  // `verticalAxisOnly` turns about the world's up axis only (yaw), keeping pitch and roll.
  static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                      bool verticalAxisOnly = false);
  // Walks from where the object is when the tween starts through each waypoint, at constant
  // speed along the path (a linear ease). OnWaypointChange reports 0 at the start, then i as
  // waypoint i (1..n) is reached. Speed-based: the speed is in units of path length.
  static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                    PathType type = PathType::Linear, bool local = false);
  static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                    const PathOptions& options);

  // ---- sequences ----
  static engine::Sequence NewSequence();

  // ---- control ----
  // Kills the tweens whose target is `target`; a GameObject also stands for its transform.
  // With `complete` each first jumps to its end and calls OnComplete. Returns how many.
  static int Kill(const TweenTarget& target, bool complete = false);
  // Every tween (sequences with what they hold). Returns how many top-level tweens ended.
  static int KillAll(bool complete = false);
  // A live tween (playing, paused or waiting on its delay) has this target.
  static bool IsTweening(const TweenTarget& target);
  // Live tweens, those inside sequences included.
  static int ActiveCount();
};

}  // namespace engine
