/*
 * Turns a cluster, style and pixel size into a rectangle of the shared sheet, rendering and
 * packing it on first use. Text takes one lookup in glyphs_. Emoji take two: scaled_ holds the
 * entry resized for the request, and glyphs_ holds the stored picture that several sizes share. A
 * failed placement only sets a flag, and BeginFrame does the emptying, so rectangles handed out
 * during a frame keep their pixels until it ends.
 */
#include "engine/render/gl/glyph_atlas.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/text_layout.h"

namespace engine::gl {
namespace {

constexpr int kEmojiHeights[] = {32, 64, 128};

// Picks the smallest stored height that covers the shown one, so the GPU shrinks rather than
// enlarges: 40 gives 64. Above 128 there is nothing larger, and 128 is stretched.
int EmojiStoreHeight(float shown) {
  for (int h : kEmojiHeights) {
    if (shown <= static_cast<float>(h)) return h;
  }
  return kEmojiHeights[2];
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontSet& fonts) : fonts_(fonts) {}

bool GlyphAtlas::Init() {
  // Transparent to start with, so unused corners never show garbage under filtering.
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSheetSize) * kSheetSize * 4, 0);
  texture_ = Texture::Create(kSheetSize, kSheetSize, clear.data(), false);
  return texture_.valid();
}

void GlyphAtlas::BeginFrame() {
  if (!overflowed_) return;
  overflowed_ = false;
  // Both maps go together with the packer: an entry left in either would point at space that new
  // glyphs are about to overwrite.
  glyphs_.clear();
  scaled_.clear();
  packer_.Clear();
}

std::optional<AtlasGlyph> GlyphAtlas::Store(const GlyphImage& image) {
  AtlasGlyph g;
  g.advance = image.advance;
  g.colored = image.colored;
  g.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
  if (image.rgba.empty()) {
    // A blank glyph takes no room on the sheet but keeps its advance, so a space still moves the
    // pen.
    g.blank = true;
    return g;
  }
  const auto at = packer_.Place(image.width, image.height);
  if (!at) {
    overflowed_ = true;
    if (!warnedFull_) {
      warnedFull_ = true;
      Log::Warning("renderer: the glyph atlas is full; it starts over at the next frame");
    }
    return std::nullopt;
  }
  texture_.Update(at->x, at->y, image.width, image.height, image.rgba.data());
  const float sheet = static_cast<float>(kSheetSize);
  g.uvTopLeft = {static_cast<float>(at->x) / sheet, static_cast<float>(at->y) / sheet};
  g.uvBottomRight = {static_cast<float>(at->x + image.width) / sheet,
                     static_cast<float>(at->y + image.height) / sheet};
  return g;
}

const AtlasGlyph* GlyphAtlas::Find(std::string_view cluster, ui::FontStyle style, int pixelSize) {
  pixelSize = std::clamp(pixelSize, FontSet::kMinPixelSize, FontSet::kMaxPixelSize);
  // Clusters the text font lacks also try the emoji font; if that lacks them too, they go the text
  // way.
  const bool emoji = (IsEmojiCluster(cluster) || !fonts_.TextFontHas(cluster, style)) &&
                     fonts_.EmojiFontHas(cluster);
  if (!emoji) {
    const std::string key = fmt::format("t{}:{}:{}", static_cast<int>(style), pixelSize, cluster);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const std::optional<GlyphImage> image = fonts_.RenderText(cluster, style, pixelSize);
    if (!image) return nullptr;
    const std::optional<AtlasGlyph> stored = Store(*image);
    if (!stored) return nullptr;
    return &glyphs_.emplace(key, *stored).first->second;
  }

  const float shown = FontSet::EmojiHeight(pixelSize);
  const std::string scaledKey = fmt::format("e{}:{}", pixelSize, cluster);
  if (auto it = scaled_.find(scaledKey); it != scaled_.end()) return &it->second;
  const int storeHeight = EmojiStoreHeight(shown);
  const std::string key = fmt::format("e{}:{}", -storeHeight, cluster);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    const std::optional<GlyphImage> image = fonts_.RenderEmoji(cluster, storeHeight);
    if (!image) return nullptr;
    const std::optional<AtlasGlyph> stored = Store(*image);
    if (!stored) return nullptr;
    it = glyphs_.emplace(key, *stored).first;
  }
  AtlasGlyph g = it->second;
  // Only size and advance change, since the texture rectangle is the same: shown at 40 from a
  // picture 64 high, both are multiplied by 0.625.
  const float scale = g.size.y > 0 ? shown / g.size.y : 1.f;
  g.size *= scale;
  g.advance *= scale;
  return &scaled_.emplace(scaledKey, g).first->second;
}

}  // namespace engine::gl
