// UIRenderer: draws the UI of a frame over the scene, canvas by canvas in drawing order
// (the draw list's order): images (sprite or plain colour; whole, horizontally, vertically or
// radially filled; keeping the sprite's aspect when asked), raw images (a part of a picture
// by uv rectangle) and texts with emoji. Colours arrive with tints and canvas-group alphas
// applied; sizes follow the canvas scale, since rect transforms are laid out in screen pixels.
// Sliced and tiled images draw as simple ones. An element below an enabled mask (a behaviour
// named "Mask" or "RectMask2D" on an ancestor) is clipped to the mask's rectangle on screen.
// Needs the window's context current.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/sprite_library.h"
#include "engine/render/gl/textured_batch.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect.h"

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
  // Flushes what was batched under the old clip and sets the new one (none: the whole screen).
  void SetClip(const std::optional<ui::Rect>& clip);

  TexturedBatch& batch_;
  SpriteLibrary& sprites_;
  GlyphAtlas& atlas_;
  std::optional<ui::Rect> clip_;
};

// The screen rectangle (pixels) that the masks above `graphic` leave visible; none when no
// mask encloses it. An empty rectangle hides it entirely.
std::optional<ui::Rect> MaskRectOf(const ui::Graphic& graphic);

}  // namespace engine::gl
