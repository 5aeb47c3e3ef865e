// SpriteRenderer: a flat picture in the world — a sprite from assets/sprites/ by name, or a
// UTF-8 text such as an emoji ("😍") drawn with the emoji font — as the emoji over a
// character or on an arrow. It lies on its object's local xy plane facing -z (like a Quad),
// or, as a billboard, always faces the camera. Only drawn while enabled and active.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  std::string_view TypeName() const override { return "SpriteRenderer"; }

  std::string sprite;  // a sprite name (file name without extension); wins over text
  std::string text;    // UTF-8 glyphs, used when sprite is empty
  // Height in world units before the transform's scale; the width follows the picture's
  // aspect (a glyph is square).
  float size = 1;
  Color color = Color::White();  // multiplies the picture; emoji keep their colours at white
  // Most pictures in the game are emoji over heads, which must read from any angle.
  bool billboard = true;

  template <class S>
  static void Fields(S& f) {
    f("sprite", &SpriteRenderer::sprite)("text", &SpriteRenderer::text)(
        "size", &SpriteRenderer::size)("color", &SpriteRenderer::color)("billboard",
                                                                        &SpriteRenderer::billboard);
  }

  // True when there is nothing to draw (no sprite and no text).
  bool empty() const { return sprite.empty() && text.empty(); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
