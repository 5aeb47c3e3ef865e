// TweenDriver: what a tween moves. The system owns the timing (delay, ease, loops, speed) and
// tells the driver when to read its start value and which eased progress to show; a driver
// only reads and writes values. ValueDriver<T> serves getter/setter tweens of float,
// Vector2, Vector3, Color and Quaternion; custom drivers plug in through Tweens::Custom.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value, once, as the tween starts (after its delay). With `relative` the
  // end given at creation is an offset from that start.
  virtual void Capture(bool relative) = 0;
  // How far one pass travels, in the value's own units (speed-based tweens divide it by
  // their speed to get their duration).
  virtual float Distance() const = 0;
  // Shows the value at `eased` progress of a pass (it may leave [0, 1] for back and elastic
  // eases), `increments` whole passes past the start (incremental loops; 0 otherwise).
  virtual void Apply(float eased, int increments) = 0;
  // Paths: the eased progress at which each waypoint is reached, the start (0) first and the
  // last point (1) last. Null for everything else. Valid after Capture.
  virtual const std::vector<float>* waypointFractions() const { return nullptr; }
};

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

// How each value type interpolates: the value `increments` whole passes past the start plus
// `eased` of the next one, computed from the start each time so endless incremental loops
// never accumulate rounding.
template <class T>
struct TweenValue {
  static T At(const T& start, const T& end, int increments, float eased) {
    return start + (end - start) * (static_cast<float>(increments) + eased);
  }
  static float Distance(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
      return std::abs(b - a);
    } else {
      return glm::length(b - a);
    }
  }
  static T Offset(const T& base, const T& by) { return base + by; }
};

template <>
struct TweenValue<Color> {
  static Color At(const Color& s, const Color& e, int increments, float eased) {
    const float p = static_cast<float>(increments) + eased;
    return {s.r + (e.r - s.r) * p, s.g + (e.g - s.g) * p, s.b + (e.b - s.b) * p,
            s.a + (e.a - s.a) * p};
  }
  static float Distance(const Color& a, const Color& b) {
    return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
  }
  static Color Offset(const Color& base, const Color& by) {
    return {base.r + by.r, base.g + by.g, base.b + by.b, base.a + by.a};
  }
};

// Rotations take the shortest way (slerp); an offset is applied on top of the start (in the
// space the rotation is expressed in), distances are degrees.
template <>
struct TweenValue<Quaternion> {
  static Quaternion At(const Quaternion& start, const Quaternion& end, int increments, float eased);
  static float Distance(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }
  static Quaternion Offset(const Quaternion& base, const Quaternion& by) { return by * base; }
};

template <class T>
class ValueDriver final : public TweenDriver {
 public:
  // `endFromStart`, when given, computes the end value from the start value read at the
  // start (look-at tweens aim from where the object is by then).
  ValueDriver(TweenGetter<T> getter, TweenSetter<T> setter, T end,
              std::function<T(const T&)> endFromStart = nullptr)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        endGiven_(end),
        endFromStart_(std::move(endFromStart)),
        start_(end),
        end_(end) {}

  void Capture(bool relative) override {
    start_ = getter_();
    if (endFromStart_) {
      end_ = endFromStart_(start_);
    } else {
      end_ = relative ? TweenValue<T>::Offset(start_, endGiven_) : endGiven_;
    }
  }
  float Distance() const override { return TweenValue<T>::Distance(start_, end_); }
  void Apply(float eased, int increments) override {
    // The ends are the values themselves, not a rounding of them.
    if (increments == 0 && eased == 0.f) {
      setter_(start_);
    } else if (increments == 0 && eased == 1.f) {
      setter_(end_);
    } else {
      setter_(TweenValue<T>::At(start_, end_, increments, eased));
    }
  }

 private:
  TweenGetter<T> getter_;
  TweenSetter<T> setter_;
  T endGiven_;
  std::function<T(const T&)> endFromStart_;
  T start_;
  T end_;
};

}  // namespace engine
