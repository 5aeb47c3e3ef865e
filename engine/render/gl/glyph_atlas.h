// GlyphAtlas: every character drawn so far, text and emoji, packed into one texture so a
// whole screen of labels draws with one texture bound. A character is drawn by its font the
// first time it is asked for at a size, then reused. Text glyphs are kept per pixel size;
// emoji at a few fixed heights (32, 64, 128) and scaled by the GPU from the nearest larger
// one. When the sheet is full, the characters that do not fit are skipped for that frame and
// the atlas starts empty at the next one (logged once). Needs the window's context current.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/shelf_packer.h"
#include "engine/render/gl/texture.h"
#include "engine/ui/text.h"

namespace engine::gl {

struct AtlasGlyph {
  Vector2 uvTopLeft{0, 0};
  Vector2 uvBottomRight{0, 0};
  Vector2 size{0, 0};  // pixels at the size asked for: one line high for text
  float advance = 0;   // pixels
  bool colored = false;
  bool blank = false;  // nothing to draw (a space)
};

class GlyphAtlas {
 public:
  static constexpr int kSheetSize = 2048;

  explicit GlyphAtlas(FontSet& fonts);

  // Makes the texture; false (logged) when it cannot.
  bool Init();
  // Call once per frame before drawing: empties a sheet that overflowed.
  void BeginFrame();

  // `cluster` (see SplitClusters) for text `pixelSize` pixels high (em size); null when no
  // font can draw it or it did not fit this frame. Valid until the next BeginFrame or Find.
  const AtlasGlyph* Find(std::string_view cluster, ui::FontStyle style, int pixelSize);
  int LineHeight(ui::FontStyle style, int pixelSize) { return fonts_.LineHeight(style, pixelSize); }

  GLuint texture() const { return texture_.id(); }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  std::optional<AtlasGlyph> Store(const GlyphImage& image);

  FontSet& fonts_;
  ShelfPacker packer_{kSheetSize, kSheetSize};
  Texture texture_;
  std::unordered_map<std::string, AtlasGlyph> glyphs_;
  std::unordered_map<std::string, AtlasGlyph> scaled_;  // emoji at the sizes asked for
  bool overflowed_ = false;
  bool warnedFull_ = false;
};

}  // namespace engine::gl
