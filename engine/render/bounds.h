// An axis-aligned box in world space (or in a primitive's own space), as renderers cull with
// it and game code asks how big something looks. World units.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size on each axis, never negative

  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  // Points on the faces count as inside.
  bool Contains(const Vector3& point) const;
  // Grows the box just enough to hold `point`.
  void Encapsulate(const Vector3& point);
  bool Intersects(const Bounds& other) const;
  // The box around this one after `m` moved, turned and scaled it.
  Bounds Transformed(const Matrix4& m) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
