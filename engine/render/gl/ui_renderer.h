// UIRenderer: draws the UI of a frame over the scene, canvas by canvas in drawing order
// (the draw list's order): images (sprite or plain colour; whole, horizontally, vertically or
// radially filled; keeping the sprite's aspect when asked), raw images (a part of a picture
// by uv rectangle) and texts with emoji. Colours arrive with tints and canvas-group alphas
// applied; sizes follow the canvas scale, since rect transforms are laid out in screen pixels.
// Sliced and tiled images draw as simple ones; nothing is clipped to a parent's rectangle.
// Needs the window's context current.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/sprite_library.h"
#include "engine/render/gl/textured_batch.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace engine::gl {

class UIRenderer {
 public:
  // Not owned; all three must outlive the renderer.
  UIRenderer(TexturedBatch& batch, SpriteLibrary& sprites, GlyphAtlas& atlas);

  // Draws `items` on a screen of `screenSize` pixels (origin bottom-left).
  void Draw(const std::vector<ui::DrawItem>& items, Vector2 screenSize);

 private:
  void DrawImage(const ui::Image& image, const ui::DrawItem& item);
  void DrawRawImage(const ui::RawImage& image, const ui::DrawItem& item);
  void DrawText(const ui::Text& text, const ui::DrawItem& item);

  TexturedBatch& batch_;
  SpriteLibrary& sprites_;
  GlyphAtlas& atlas_;
};

}  // namespace engine::gl
