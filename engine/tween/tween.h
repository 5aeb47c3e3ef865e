// Tween: a handle to one running tween (or sequence) of the current world's TweenSystem. It
// is a small value, safe to keep across frames: once the tween completes or is killed the
// handle reads dead (IsActive() false) and every call on it does nothing. A default-made
// handle is dead.
//
// Settings are made right after creation, before the tween's first step (the next tweens
// step of the frame): delay, speed-based and relative changes after the tween started are
// ignored with a warning. Callbacks run on the main thread inside the tweens step (or inside
// Kill) and may create, pause or kill any tween, this one included.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

struct TweenId {
  std::uint32_t slot = 0;    // 0 never names a tween
  std::uint64_t serial = 0;  // unique in the process, so a stale handle never finds a new tween
  bool operator==(const TweenId&) const = default;
  explicit operator bool() const { return slot != 0; }
};

// What happens when a pass ends and another follows.
enum class LoopType {
  Restart,      // start over from the start value
  Yoyo,         // play back to the start value, then forward again, ...
  Incremental,  // go on from where the pass ended: each pass adds (end - start) again
};

// What a tween is about, so tweens can be killed and queried by it: an object (its
// destruction then also kills the tween silently) or any address the caller picks as a key
// (no lifetime is attached to that).
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(ObjectId object) : kind_(object ? Kind::Object : Kind::None), value_(Pack(object)) {}
  TweenTarget(const Object& object) : TweenTarget(object.id()) {}
  TweenTarget(const Object* object) : TweenTarget(object ? object->id() : ObjectId{}) {}
  TweenTarget(const void* address)
      : kind_(address ? Kind::Address : Kind::None),
        value_(reinterpret_cast<std::uintptr_t>(address)) {}

  bool IsObject() const { return kind_ == Kind::Object; }
  ObjectId object() const {
    if (!IsObject()) return {};
    return ObjectId{static_cast<std::uint32_t>(value_ >> 32), static_cast<std::uint32_t>(value_)};
  }
  explicit operator bool() const { return kind_ != Kind::None; }
  bool operator==(const TweenTarget&) const = default;

 private:
  enum class Kind : std::uint8_t { None, Object, Address };
  static std::uint64_t Pack(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  }
  Kind kind_ = Kind::None;
  std::uint64_t value_ = 0;
};

namespace detail {

enum class TweenCallback { Start, Update, StepComplete, Complete };

// The out-of-line side of the handle operations; see TweenControls for their contracts.
struct TweenAccess {
  static void SetEase(TweenId id, Ease ease);
  static void SetEaseFunction(TweenId id, EaseFunction ease);
  static void SetDelay(TweenId id, float seconds);
  static void SetLoops(TweenId id, int loops, LoopType type);
  static void SetUpdate(TweenId id, bool realTime);
  static void SetSpeedBased(TweenId id, bool speedBased);
  static void SetRelative(TweenId id, bool relative);
  static void SetTimeScale(TweenId id, float scale);
  static void SetTarget(TweenId id, const TweenTarget& target);
  static void SetLink(TweenId id, ObjectId object);
  static void SetCallback(TweenId id, TweenCallback which, std::function<void()> call);
  static void SetWaypointCallback(TweenId id, std::function<void(int)> call);
  static void Kill(TweenId id, bool complete);
  static void SetPaused(TweenId id, bool paused);
  static bool IsActive(TweenId id);
  static bool IsPlaying(TweenId id);
  static float Elapsed(TweenId id, bool includeLoops);
  static float Duration(TweenId id, bool includeLoops);
  static int CompletedLoops(TweenId id);
};

}  // namespace detail

// The operations every tween handle has; setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  // The progress curve of each pass (default kDefaultEase). Ignored by sequences.
  Self SetEase(Ease ease) const { return Do(&detail::TweenAccess::SetEase, ease); }
  Self SetEase(EaseFunction ease) const {
    return Do(&detail::TweenAccess::SetEaseFunction, std::move(ease));
  }
  // Seconds (on the tween's clock) before it starts and reads its start value.
  Self SetDelay(float seconds) const { return Do(&detail::TweenAccess::SetDelay, seconds); }
  // `loops` passes in all (1 by default); -1 (any negative) repeats forever. Sequences only
  // restart.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
    detail::TweenAccess::SetLoops(id_, loops, type);
    return self();
  }
  // true: advance on real (unscaled) time, so it runs while the game is paused; false
  // (default): game time, standing still at Time::timeScale 0.
  Self SetUpdate(bool realTime) const { return Do(&detail::TweenAccess::SetUpdate, realTime); }
  // The duration given at creation is then a speed in the value's units per second (degrees
  // for rotations, path length for paths); the duration becomes distance / speed at the start.
  Self SetSpeedBased(bool speedBased = true) const {
    return Do(&detail::TweenAccess::SetSpeedBased, speedBased);
  }
  // The end value given at creation is an offset from the start value read at the start.
  Self SetRelative(bool relative = true) const {
    return Do(&detail::TweenAccess::SetRelative, relative);
  }
  // Multiplies the clock this tween advances on (1 by default; 0 holds it).
  Self SetTimeScale(float scale) const { return Do(&detail::TweenAccess::SetTimeScale, scale); }
  // Names what the tween is about, for Tweens::Kill / IsTweening. An object target also ends
  // the tween silently once that object is destroyed; the tween's getter and setter are only
  // called while it lives.
  Self SetTarget(const TweenTarget& target) const {
    return Do(&detail::TweenAccess::SetTarget, target);
  }
  // Ends the tween silently once `object` is destroyed, without making it the target.
  Self SetLink(const Object& object) const {
    return Do(&detail::TweenAccess::SetLink, object.id());
  }

  // Once, as the tween starts (after its delay, right after reading the start value).
  Self OnStart(std::function<void()> call) const { return On(detail::TweenCallback::Start, call); }
  // After every step that moved the value.
  Self OnUpdate(std::function<void()> call) const {
    return On(detail::TweenCallback::Update, call);
  }
  // At the end of every pass (each loop), before OnComplete on the last one.
  Self OnStepComplete(std::function<void()> call) const {
    return On(detail::TweenCallback::StepComplete, call);
  }
  // Once, after the final value is set. Not called when the tween is killed without
  // completing or when its target object is destroyed.
  Self OnComplete(std::function<void()> call) const {
    return On(detail::TweenCallback::Complete, call);
  }
  // Paths: waypoint `index` was reached (0, the start, as the tween starts; then 1..n).
  Self OnWaypointChange(std::function<void(int)> call) const {
    detail::TweenAccess::SetWaypointCallback(id_, std::move(call));
    return self();
  }

  // Ends the tween. With `complete` it first jumps to its final value (the end of the
  // current pass for endless loops) and calls OnComplete; without, the value stays as it is.
  void Kill(bool complete = false) const { detail::TweenAccess::Kill(id_, complete); }
  Self Pause() const { return Do(&detail::TweenAccess::SetPaused, true); }
  Self Play() const { return Do(&detail::TweenAccess::SetPaused, false); }

  // Neither completed nor killed (sequences keep their finished parts alive until they end).
  bool IsActive() const { return detail::TweenAccess::IsActive(id_); }
  // Active, not paused and not finished.
  bool IsPlaying() const { return detail::TweenAccess::IsPlaying(id_); }
  // Seconds played since the start (the delay not counted), across loops by default.
  float Elapsed(bool includeLoops = true) const {
    return detail::TweenAccess::Elapsed(id_, includeLoops);
  }
  // Seconds of one pass (or all, -1 for endless loops); a speed-based tween knows it only
  // once it started.
  float Duration(bool includeLoops = false) const {
    return detail::TweenAccess::Duration(id_, includeLoops);
  }
  int CompletedLoops() const { return detail::TweenAccess::CompletedLoops(id_); }

  TweenId id() const { return id_; }
  friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.id_ == b.id_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenId id) : id_(id) {}

  TweenId id_;

 private:
  Self self() const { return static_cast<const Self&>(*this); }
  template <class F, class A>
  Self Do(F f, A&& arg) const {
    f(id_, std::forward<A>(arg));
    return self();
  }
  Self On(detail::TweenCallback which, std::function<void()>& call) const {
    detail::TweenAccess::SetCallback(id_, which, std::move(call));
    return self();
  }
};

class Tween final : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenControls(id) {}
};

}  // namespace engine
