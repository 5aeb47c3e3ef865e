/*
 * Turns a list of UI draw items into textured triangles and draws them with one batch flush. Each
 * item is dispatched by its concrete type to a method that maps the element's corners to a
 * ScreenQuad, picks a texture from the sprite library or the glyph atlas, and appends to the
 * shared batch. Nothing is drawn until the flush at the end, and items keep their list order, so
 * later ones land over earlier ones.
 */
#include "engine/render/gl/ui_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/gl/fill_geometry.h"
#include "engine/render/gl/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::gl {
namespace {

// An element's rectangle on screen: a point at fractions (u, v) of it, u along the bottom
// edge and v up the left edge, so rotated and scaled elements map as they are laid out.
struct ScreenQuad {
  Vector2 origin, right, up;  // bottom-left corner; the bottom and left edges as vectors

  static ScreenQuad Of(const ui::RectTransform& rt) {
    const std::array<Vector3, 4> c = rt.GetWorldCorners();  // BL, TL, TR, BR
    // Three corners are enough because the element is treated as a parallelogram: TR is not read,
    // and At({1, 1}) reaches it by adding both edges. Depth is dropped.
    return {Vector2(c[0]), Vector2(c[3] - c[0]), Vector2(c[1] - c[0])};
  }
  Vector2 At(Vector2 uv) const { return origin + right * uv.x + up * uv.y; }
  Vector2 size() const { return {glm::length(right), glm::length(up)}; }
};

BatchVertex Vertex(Vector2 p, Vector2 uv, const Vector4& color) {
  return {Vector3(p, 0), uv, color};
}

}  // namespace

UIRenderer::UIRenderer(TexturedBatch& batch, SpriteLibrary& sprites, GlyphAtlas& atlas)
    : batch_(batch), sprites_(sprites), atlas_(atlas) {}

void UIRenderer::Draw(const std::vector<ui::DrawItem>& items, Vector2 screenSize) {
  // The origin is the bottom-left corner with y up: on a screen 800 wide, x = 0 maps to -1 and x =
  // 800 to 1 in clip space.
  batch_.Begin(glm::ortho(0.f, screenSize.x, 0.f, screenSize.y, -1.f, 1.f));
  for (const ui::DrawItem& item : items) {
    // The drawing methods dereference the rect transform without a check of their own, so this
    // test is their precondition.
    if (!item.graphic || item.color.a <= 0 || !item.graphic->rectTransform()) continue;
    if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic)) {
      DrawImage(*image, item);
    } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(item.graphic)) {
      DrawRawImage(*raw, item);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
      DrawText(*text, item);
    }
  }
  batch_.Flush();
}

void UIRenderer::DrawImage(const ui::Image& image, const ui::DrawItem& item) {
  const ScreenQuad quad = ScreenQuad::Of(*image.rectTransform());
  // With no name or no readable picture, the white texture stands in and the rectangle shows the
  // item's plain colour.
  const Texture* sprite = image.sprite().empty() ? nullptr : sprites_.Find(image.sprite());
  const GLuint texture = sprite ? sprite->id() : sprites_.white().id();
  const Vector4 color = Premultiplied(item.color);

  // The part of the rectangle the picture covers (all of it unless the aspect is kept).
  Vector2 lo(0, 0), hi(1, 1);
  const Vector2 size = quad.size();
  if (sprite && image.preserveAspect() && size.x > 0 && size.y > 0) {
    const float pictureAspect = static_cast<float>(sprite->width()) / sprite->height();
    const float boxAspect = size.x / size.y;
    // A 200 × 100 picture in a square box has aspect 2 against 1, so h = 0.5 and it covers y from
    // 0.25 to 0.75, centred. The size test above keeps the divisions from meeting zero.
    if (pictureAspect > boxAspect) {
      const float h = boxAspect / pictureAspect;
      lo.y = (1 - h) / 2;
      hi.y = lo.y + h;
    } else {
      const float w = pictureAspect / boxAspect;
      lo.x = (1 - w) / 2;
      hi.x = lo.x + w;
    }
  }
  // `unit` spans the picture, not the element: the position is squeezed into lo..hi while the
  // texture coordinates still cover the whole picture. v is flipped because texture rows start at
  // the top.
  auto place = [&](Vector2 unit) {
    const Vector2 inRect = lo + (hi - lo) * unit;
    return Vertex(quad.At(inRect), {unit.x, 1 - unit.y}, color);
  };
  if (image.type() == ui::Image::Type::Filled) {
    // Each fill point supplies both position and texture coordinate, so a partial fill uncovers
    // part of the picture instead of squashing it. With the aspect kept, the fill acts within the
    // picture's part of the rectangle.
    const std::vector<Vector2> tris = FillTriangles(image.fillMethod(), image.fillOrigin(),
                                                    image.fillClockwise(), image.fillAmount());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      batch_.AddTriangle(texture, place(tris[i]), place(tris[i + 1]), place(tris[i + 2]));
    }
    return;
  }
  batch_.AddQuad(texture, place({0, 0}), place({1, 0}), place({1, 1}), place({0, 1}));
}

void UIRenderer::DrawRawImage(const ui::RawImage& image, const ui::DrawItem& item) {
  const ScreenQuad quad = ScreenQuad::Of(*image.rectTransform());
  const Texture* picture = image.texture().empty() ? nullptr : sprites_.Find(image.texture());
  const GLuint texture = picture ? picture->id() : sprites_.white().id();
  const Vector4 color = Premultiplied(item.color);
  const ui::Rect& uv = image.uvRect();
  // A uvRect with y = 0.25 and height 0.5 gives v = 0.75 along the bottom edge and 0.25 along the
  // top. Coordinates outside 0..1 repeat the border pixels, since textures clamp to their edge.
  auto place = [&](Vector2 unit) {
    // uv rectangles count v from the bottom of the picture; texture rows start at its top.
    const Vector2 t(uv.x + uv.width * unit.x, 1 - (uv.y + uv.height * unit.y));
    return Vertex(quad.At(unit), t, color);
  };
  batch_.AddQuad(texture, place({0, 0}), place({1, 0}), place({1, 1}), place({0, 1}));
}

void UIRenderer::DrawText(const ui::Text& text, const ui::DrawItem& item) {
  if (text.text().empty()) return;
  const ui::RectTransform& rt = *text.rectTransform();
  const ScreenQuad quad = ScreenQuad::Of(rt);
  const Vector2 box = quad.size();
  const float units = rt.rect().width;
  // Screen pixels per layout unit: an element 200 units wide that covers 300 pixels gives 1.5, so
  // a font size of 20 asks the atlas for 30-pixel glyphs. An element without width falls back on
  // its transform's scale.
  const float scale = units > 0 && box.x > 0 ? box.x / units : std::abs(rt.lossyScale().x);
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scale));
  if (pixelSize < 1) return;
  const ui::FontStyle style = text.fontStyle();

  const std::vector<std::string> clusters = SplitClusters(text.text());
  // These vectors stay parallel to `clusters`, because a placed cluster's index is used to look
  // into them.
  std::vector<AtlasGlyph> glyphs(clusters.size());
  std::vector<bool> found(clusters.size(), false);
  std::vector<ClusterMetrics> metrics(clusters.size());
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    const std::string& c = clusters[i];
    if (c == "\n" || c == "\r\n" || c == "\r") {
      metrics[i].newline = true;
      continue;
    }
    // A cluster without a glyph keeps an advance of 0 and is skipped when drawing, so it leaves no
    // gap.
    if (const AtlasGlyph* g = atlas_.Find(c, style, pixelSize)) {
      // Copied, so drawing does not depend on this pointer outliving the later Find calls.
      glyphs[i] = *g;
      found[i] = true;
      metrics[i].advance = g->advance;
    }
    metrics[i].space = c == " " || c == "\t";
  }
  const float lineHeight = static_cast<float>(atlas_.LineHeight(style, pixelSize));
  const TextBlock block = LayoutText(metrics, lineHeight, box, text.alignment());

  const Vector4 tinted = Premultiplied(item.color);
  // Emoji keep their own colours and take only the item's opacity: alpha 0.5 gives 0.5 in all four
  // channels, which is premultiplied white.
  const Vector4 emojiColor(item.color.a, item.color.a, item.color.a, item.color.a);
  // Dividing an edge by its length gives a one-pixel step along it, so offsets from the layout
  // follow the element's rotation. A box with no extent uses the screen axes.
  const Vector2 right = box.x > 0 ? quad.right / box.x : Vector2(1, 0);
  const Vector2 up = box.y > 0 ? quad.up / box.y : Vector2(0, 1);
  for (const PlacedCluster& p : block.placed) {
    // A blank glyph has nothing to draw; its advance has already moved the clusters after it.
    if (!found[p.index] || glyphs[p.index].blank) continue;
    const AtlasGlyph& g = glyphs[p.index];
    // Text glyphs fill their line cell; emoji sit centred in it.
    const float y =
        p.position.y + (g.colored ? (lineHeight - g.size.y) / 2 : lineHeight - g.size.y);
    const Vector2 base = quad.origin + right * p.position.x + up * y;
    const Vector2 w = right * g.size.x;
    const Vector2 h = up * g.size.y;
    const Vector4& color = g.colored ? emojiColor : tinted;
    // The corners run bottom-left, bottom-right, top-right, top-left. The bottom ones take
    // uvBottomRight.y, as v grows downwards in the atlas.
    batch_.AddQuad(atlas_.texture(), Vertex(base, {g.uvTopLeft.x, g.uvBottomRight.y}, color),
                   Vertex(base + w, g.uvBottomRight, color),
                   Vertex(base + w + h, {g.uvBottomRight.x, g.uvTopLeft.y}, color),
                   Vertex(base + h, g.uvTopLeft, color));
  }
}

}  // namespace engine::gl
