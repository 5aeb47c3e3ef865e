// FontSet: the fonts texts are drawn with, through SDL2_ttf: DejaVu Sans (regular, bold,
// oblique, bold oblique) for text, and Noto Color Emoji for emoji. Fonts are looked for where
// Debian's fonts-dejavu-core and fonts-noto-color-emoji put them, then in <assets>/fonts/. A
// missing font is logged once and its characters are left out; nothing fails.
//
// The emoji font holds bitmaps at one size only (109), so emoji are drawn at that size and
// scaled down to the height asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/text.h"

struct _TTF_Font;

namespace engine::gl {

// One character as a font drew it.
struct GlyphImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, top row first; empty for a blank (space)
  bool colored = false;            // an emoji, which keeps its own colours
  float advance = 0;               // pixels the pen moves at the size drawn
};

class FontSet {
 public:
  static constexpr int kEmojiFontSize = 109;
  // Pixel sizes outside this range are clamped.
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool hasTextFont();
  bool hasEmojiFont();

  // The height of a line of text at `pixelSize` (ascent plus descent), in pixels.
  int LineHeight(ui::FontStyle style, int pixelSize);
  // Emoji are drawn this many pixels high next to text of `pixelSize`, to fill its line.
  static float EmojiHeight(int pixelSize);

  // `cluster` (one user-perceived character, see SplitClusters) in the text font, white on
  // transparent, one line high; none without a text font.
  std::optional<GlyphImage> RenderText(std::string_view cluster, ui::FontStyle style,
                                       int pixelSize);
  // `cluster` in the emoji font, scaled to `height` pixels high; none without an emoji font
  // or when the font has no picture for it.
  std::optional<GlyphImage> RenderEmoji(std::string_view cluster, int height);
  // True when the text font has a glyph of its own for the first code point.
  bool TextFontHas(std::string_view cluster, ui::FontStyle style);
  bool EmojiFontHas(std::string_view cluster);

 private:
  _TTF_Font* TextFont(ui::FontStyle style, int pixelSize);
  _TTF_Font* EmojiFont();

  bool ttfReady_ = false;
  std::map<std::pair<int, int>, _TTF_Font*> textFonts_;  // (style, size)
  _TTF_Font* emojiFont_ = nullptr;
  bool emojiTried_ = false;
  bool warnedText_ = false;
  bool warnedEmoji_ = false;
};

// Where a font file is: the first of `candidates` that exists, else <assets>/fonts/<file name>;
// empty when none is found.
std::filesystem::path FindFontFile(const std::vector<std::filesystem::path>& candidates);

}  // namespace engine::gl
