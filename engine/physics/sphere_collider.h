// SphereCollider: a ball; under non-uniform scale it takes the largest scale component.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // metres, before scale

  std::string_view TypeName() const override { return "SphereCollider"; }
  ColliderShape Shape(const Vector3& lossyScale) const override;

  template <class F>
  static void Fields(F& f) {
    Collider::Fields(f);
    f("radius", &SphereCollider::radius);
  }
};

}  // namespace engine
