// BoxCollider: an axis-aligned box in its object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size{1, 1, 1};  // metres, before scale

  std::string_view TypeName() const override { return "BoxCollider"; }
  ColliderShape Shape(const Vector3& lossyScale) const override;

  template <class F>
  static void Fields(F& f) {
    Collider::Fields(f);
    f("size", &BoxCollider::size);
  }
};

}  // namespace engine
