// MeshRenderer: draws one built-in primitive (see primitive.h for sizes and orientation) in a
// flat colour, placed, turned and scaled by the object's transform. Only drawn while it is
// enabled and its object is active in the hierarchy.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/primitive.h"

namespace engine {

class MeshRenderer : public Behaviour {
 public:
  std::string_view TypeName() const override { return "MeshRenderer"; }

  Primitive mesh = Primitive::Box;
  Color color = Color::White();     // lit by the light and the ambient colour; alpha < 1 blends
  Color emission = Color::Black();  // added unlit, for glowing parts; black is none

  template <class S>
  static void Fields(S& f) {
    f("mesh", &MeshRenderer::mesh)("color", &MeshRenderer::color)("emission",
                                                                  &MeshRenderer::emission);
  }

  // The world-space box around the primitive as the transform places it now.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
