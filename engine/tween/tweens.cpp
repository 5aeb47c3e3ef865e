// [SECTIONS]
//  - making a tween
//  - values through a getter and a setter
//  - transforms (moves, rotations, scale, look-at)
//  - paths
//  - sequences and control
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ref.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// ---- making a tween ----

Tween Make(std::unique_ptr<TweenDriver> driver, float duration, const TweenTarget& target = {}) {
  // Takes ownership of the driver and returns a handle built from the id alone. A null driver is
  // allowed; DelayedCall relies on that.
  TweenSystem& system = TweenSystem::Get();
  const TweenId id = system.Create(std::move(driver), duration);
  // The id was created just above, so Resolve's result is used without a null check. The target is
  // what Kill and IsTweening later match on, so a tween made without one is not found by object.
  if (target) system.Resolve(id)->target = target;
  return Tween(id);
}

// Wraps a getter, a setter and an end value in a ValueDriver. The shortcuts below differ mainly in
// the closures they pass in.
template <class T>
Tween MakeValue(TweenGetter<T> getter, TweenSetter<T> setter, const T& end, float duration,
                const TweenTarget& target = {}) {
  return Make(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration,
              target);
}

// ---- transforms ----

// The transform's own accessors for one space, so the shortcuts exist once for both.
struct Where {
  // True picks the parent-relative accessors, false the world ones.
  bool local;
  Vector3 Position(const Transform& t) const { return local ? t.localPosition() : t.position(); }
  void SetPosition(Transform& t, const Vector3& p) const {
    local ? t.SetLocalPosition(p) : t.SetPosition(p);
  }
  Quaternion Rotation(const Transform& t) const { return local ? t.localRotation() : t.rotation(); }
  void SetRotation(Transform& t, const Quaternion& q) const {
    local ? t.SetLocalRotation(q) : t.SetRotation(q);
  }
};

// Getters and setters resolve the transform at every call: the system ends the tween when
// it is destroyed, and a stale handle reads null rather than a freed transform.
Tween MoveIn(Transform& transform, const Vector3& end, float duration, Where space) {
  // The closures copy this handle, so they do not hold the caller's reference, which may dangle by
  // the time they run.
  Ref<Transform> ref(transform);
  return MakeValue<Vector3>([ref, space] { return ref ? space.Position(*ref) : Vector3(0); },
                            [ref, space](const Vector3& p) {
                              if (Transform* t = ref.get()) space.SetPosition(*t, p);
                            },
                            end, duration, transform);
}

// Tweens one float, with axis 0, 1 or 2 indexing x, y or z.
Tween MoveAxis(Transform& transform, int axis, float end, float duration, Where space) {
  Ref<Transform> ref(transform);
  return MakeValue<float>([ref, axis, space] { return ref ? space.Position(*ref)[axis] : 0.f; },
                          [ref, axis, space](const float& v) {
                            if (Transform* t = ref.get()) {
                              // The position is read again at each write, so only one component is
                              // replaced. If another tween has raised y from 3 to 4 meanwhile, a
                              // MoveX step writes (v, 4, z) and does not put the old 3 back.
                              Vector3 p = space.Position(*t);
                              p[axis] = v;
                              space.SetPosition(*t, p);
                            }
                          },
                          end, duration, transform);
}

Tween RotateIn(Transform& transform, const Vector3& eulerEnd, float duration, RotateMode mode,
               Where space) {
  Ref<Transform> ref(transform);
  // Blends the three angles as plain numbers, so going from (0, 0, 0) to (0, 720, 0) passes 360 at
  // the halfway value and makes two full turns. As a quaternion, 720 degrees would be the same
  // orientation as 0.
  if (mode == RotateMode::FastBeyond360) {
    return MakeValue<Vector3>(
        [ref, space] { return ref ? math::ToEuler(space.Rotation(*ref)) : Vector3(0); },
        [ref, space](const Vector3& euler) {
          if (Transform* t = ref.get()) space.SetRotation(*t, math::Euler(euler));
        },
        eulerEnd, duration, transform);
  }
  // The end is turned into a quaternion once, here, which drops whole turns: 370 degrees about an
  // axis ends where 10 degrees does.
  return MakeValue<Quaternion>(
      [ref, space] { return ref ? space.Rotation(*ref) : Quaternion(1, 0, 0, 0); },
      [ref, space](const Quaternion& q) {
        if (Transform* t = ref.get()) space.SetRotation(*t, q);
      },
      math::Euler(eulerEnd), duration, transform);
}

// ---- paths ----

class PathDriver final : public TweenDriver {
 public:
  // Only stores its inputs. The path cannot be built yet, because its first point is the position
  // read in Capture.
  PathDriver(Transform& transform, std::vector<Vector3> waypoints, const PathOptions& options)
      : transform_(transform), waypoints_(std::move(waypoints)), options_(options) {}

  // Builds the path from the present position, which becomes point 0, so waypoint i has index i.
  // Distance, Apply and waypointFractions read the path made here, so Capture has to come first.
  void Capture(bool relative) override {
    Transform* t = transform_.get();
    if (!t) return;
    const Where space{options_.local};
    const Vector3 start = space.Position(*t);
    std::vector<Vector3> points{start};
    // Relative waypoints are offsets from the start, not from one another: start (1, 0, 0) with
    // waypoints (2, 0, 0) and (5, 0, 0) gives points at x = 1, 3 and 6.
    for (const Vector3& w : waypoints_) points.push_back(relative ? start + w : w);
    path_ = TweenPath(std::move(points), options_.type);
    // The shift from first to last point, which Apply adds once per increment. For points at x =
    // 1, 3 and 6 it is (5, 0, 0).
    step_ = path_.points().back() - path_.points().front();
  }
  float Distance() const override { return path_.length(); }
  void Apply(float eased, int increments) override {
    Transform* t = transform_.get();
    if (!t) return;
    const Where space{options_.local};
    // An ease that overshoots, say to 1.1, is held at the end of the path, since there is no path
    // beyond it to evaluate.
    const float s = math::Clamp01(eased);
    // With a step of (5, 0, 0) and two increments, the same path is walked 10 units further along
    // x.
    space.SetPosition(*t, path_.Evaluate(s) + step_ * static_cast<float>(increments));
    if (options_.orientToPath) Orient(*t, space, s);
  }
  // Points into path_, so the pointer must not outlive this driver, and a new Capture replaces
  // what it refers to.
  const std::vector<float>* waypointFractions() const override { return &path_.pointFractions(); }

 private:
  void Orient(Transform& t, const Where& space, float s) {
    // Face the way the walk goes: along the path, turned round on a yoyo's way back.
    if (s != lastProgress_) backward_ = s < lastProgress_;
    // Kept for the next step's comparison. When s does not change, as when an overshooting ease is
    // clamped at 1, backward_ stays as it was and the object does not flip.
    lastProgress_ = s;
    constexpr float kLook = 0.01f;
    // The direction is the chord between a point just behind and one just ahead: at s = 0.5 from
    // 0.49 to 0.51. At the ends one side is cut off, so s = 0 looks from 0 to 0.01 and still gets
    // a direction.
    Vector3 dir =
        path_.Evaluate(std::min(1.f, s + kLook)) - path_.Evaluate(std::max(0.f, s - kLook));
    if (backward_) dir = -dir;
    // Flattened before the length test, so a vertical climb counts as having no direction and the
    // object keeps its rotation.
    if (options_.orientVerticalAxisOnly) dir.y = 0;
    if (glm::length(dir) < 1e-6f) return;
    space.SetRotation(t, math::LookRotation(dir, math::Up()));
  }

  Ref<Transform> transform_;
  // Kept as given, even after the path is built, so that another Capture can start from a new
  // position.
  std::vector<Vector3> waypoints_;
  PathOptions options_;
  TweenPath path_;
  Vector3 step_{0};
  float lastProgress_ = 0;
  bool backward_ = false;
};

}  // namespace

// ---- values through a getter and a setter ----

Tween Tweens::To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration) {
  return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, const Vector2& end,
                 float duration) {
  return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& end,
                 float duration) {
  return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenGetter<Color> getter, TweenSetter<Color> setter, const Color& end,
                 float duration) {
  return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter,
                 const Quaternion& end, float duration) {
  return MakeValue<Quaternion>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Fade(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha,
                   float duration) {
  // The getter is copied into both closures: one reads the starting alpha, the other fetches the
  // whole colour before each write.
  return MakeValue<float>([getter] { return getter().a; },
                          [getter, setter](const float& alpha) {
                            Color c = getter();
                            c.a = alpha;
                            setter(c);
                          },
                          endAlpha, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter returns a constant, so the start is fixed when the tween is made.
  return MakeValue<float>([from] { return from; },
                          [onValue = std::move(onValue)](const float& v) {
                            // Calling an empty std::function throws, so an empty one is skipped
                            // and the tween just runs out its time.
                            if (onValue) onValue(v);
                          },
                          to, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call) {
  // With no driver there is no value to write. The wait is the tween's duration, not its delay.
  return Make(nullptr, seconds).OnComplete(std::move(call));
}

Tween Tweens::Custom(std::unique_ptr<TweenDriver> driver, float duration) {
  return Make(std::move(driver), duration);
}

// ---- transforms ----

Tween Tweens::Move(Transform& t, const Vector3& end, float duration) {
  return MoveIn(t, end, duration, Where{false});
}
Tween Tweens::LocalMove(Transform& t, const Vector3& end, float duration) {
  return MoveIn(t, end, duration, Where{true});
}
Tween Tweens::MoveX(Transform& t, float end, float d) {
  return MoveAxis(t, 0, end, d, {false});
}
Tween Tweens::MoveY(Transform& t, float end, float d) {
  return MoveAxis(t, 1, end, d, {false});
}
Tween Tweens::MoveZ(Transform& t, float end, float d) {
  return MoveAxis(t, 2, end, d, {false});
}
Tween Tweens::LocalMoveX(Transform& t, float end, float d) {
  return MoveAxis(t, 0, end, d, {true});
}
Tween Tweens::LocalMoveY(Transform& t, float end, float d) {
  return MoveAxis(t, 1, end, d, {true});
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) {
  return MoveAxis(t, 2, end, d, {true});
}

Tween Tweens::Rotate(Transform& t, const Vector3& eulerEnd, float duration, RotateMode mode) {
  return RotateIn(t, eulerEnd, duration, mode, Where{false});
}
Tween Tweens::LocalRotate(Transform& t, const Vector3& eulerEnd, float duration, RotateMode mode) {
  return RotateIn(t, eulerEnd, duration, mode, Where{true});
}

Tween Tweens::Scale(Transform& t, const Vector3& end, float duration) {
  // Scale has only the local form here, so Where is not needed.
  Ref<Transform> ref(t);
  return MakeValue<Vector3>([ref] { return ref ? ref->localScale() : Vector3(1); },
                            [ref](const Vector3& s) {
                              if (Transform* tr = ref.get()) tr->SetLocalScale(s);
                            },
                            end, duration, t);
}
Tween Tweens::Scale(Transform& t, float end, float duration) {
  return Scale(t, Vector3(end), duration);
}

Tween Tweens::LookAt(Transform& t, const Vector3& worldPoint, float duration,
                     bool verticalAxisOnly) {
  Ref<Transform> ref(t);
  // Works out the end rotation from the start rotation passed in, reading the position at that
  // moment and not when LookAt is called.
  auto aim = [ref, worldPoint, verticalAxisOnly](const Quaternion& start) {
    const Transform* tr = ref.get();
    if (!tr) return start;
    Vector3 dir = worldPoint - tr->position();
    if (verticalAxisOnly) {
      dir.y = 0;
      // A point straight above or below leaves no horizontal direction, so the end equals the
      // start and nothing turns.
      if (glm::length(dir) < 1e-6f) return start;
      Vector3 euler = math::ToEuler(start);
      // Yaw is measured from +z towards +x: a direction of (0, 0, 1) gives 0 degrees and (1, 0, 0)
      // gives 90. Pitch and roll stay those of the start.
      euler.y = std::atan2(dir.x, dir.z) * math::kRad2Deg;
      return math::Euler(euler);
    }
    if (glm::length(dir) < 1e-6f) return start;
    return math::LookRotation(dir, math::Up());
  };
  auto driver = std::make_unique<ValueDriver<Quaternion>>(
      [ref] { return ref ? ref->rotation() : Quaternion(1, 0, 0, 0); },
      [ref](const Quaternion& q) {
        if (Transform* tr = ref.get()) tr->SetRotation(q);
      },
      Quaternion(1, 0, 0, 0), aim);
  return Make(std::move(driver), duration, t);
}

// ---- paths ----

Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                   bool local) {
  // The orientation options keep their defaults, so this overload moves the object without turning
  // it.
  PathOptions options;
  options.type = type;
  options.local = local;
  return Path(t, std::move(waypoints), duration, options);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                   const PathOptions& options) {
  return Make(std::make_unique<PathDriver>(t, std::move(waypoints), options), duration, t);
}

// ---- sequences and control ----

engine::Sequence Tweens::NewSequence() {
  return engine::Sequence(TweenSystem::Get().CreateSequence());
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
  // Find may return null, and then there is nothing to end and the count is 0.
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const TweenTarget& target) {
  TweenSystem* system = TweenSystem::Find();
  return system && system->IsTweening(target);
}

int Tweens::ActiveCount() {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->activeCount() : 0;
}

}  // namespace engine
