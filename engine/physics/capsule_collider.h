// CapsuleCollider: a cylinder with half-sphere caps along one local axis. `height` is the
// whole length, caps included; a height below twice the radius makes a ball. Under scale the
// radius takes the larger of the two cross-axis components and the height the axis component.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;  // metres, before scale
  float height = 2.f;   // metres, before scale, caps included
  int direction = 1;    // the length axis: 0 x, 1 y, 2 z

  std::string_view TypeName() const override { return "CapsuleCollider"; }
  ColliderShape Shape(const Vector3& lossyScale) const override;

  template <class F>
  static void Fields(F& f) {
    Collider::Fields(f);
    f("radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
        "direction", &CapsuleCollider::direction);
  }

 private:
  mutable bool badDirectionLogged_ = false;
};

}  // namespace engine
