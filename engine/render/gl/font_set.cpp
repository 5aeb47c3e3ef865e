/*
 * Finds and opens the text and emoji fonts, and draws single clusters into premultiplied RGBA
 * images with a pen advance. Text fonts are opened on first use and cached by style and size,
 * while the emoji font is opened once at its fixed size and its pictures are shrunk afterwards.
 * Failed lookups are remembered too, so a missing font does not cost a disk search on each
 * request. The set owns every font it opens and closes them before it shuts SDL_ttf down.
 */
#include "engine/render/gl/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/ui/utf8.h"

namespace engine::gl {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::vector<std::filesystem::path> TextFontFiles(ui::FontStyle style) {
  switch (style) {
    case ui::FontStyle::Bold:
      return {kDejaVu / "DejaVuSans-Bold.ttf"};
    case ui::FontStyle::Italic:
      return {kDejaVu / "DejaVuSans-Oblique.ttf"};
    case ui::FontStyle::BoldAndItalic:
      return {kDejaVu / "DejaVuSans-BoldOblique.ttf"};
    case ui::FontStyle::Normal:
      break;
  }
  return {kDejaVu / "DejaVuSans.ttf"};
}

const std::vector<std::filesystem::path> kEmojiFiles{
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};

// The surface's pixels as premultiplied RGBA, top row first.
GlyphImage FromSurface(SDL_Surface* surface) {
  // The caller keeps ownership of the surface; only the converted copy is freed here. If the
  // conversion fails, the image comes back with zero size, which RenderEmoji checks for.
  GlyphImage g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return g;
  g.width = rgba->w;
  g.height = rgba->h;
  g.rgba.resize(static_cast<std::size_t>(g.width) * g.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < g.height; ++y) {
    // Rows are stepped by pitch, because a surface may pad them beyond width * 4 bytes; the output
    // is tightly packed.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::uint8_t* out = g.rgba.data() + static_cast<std::size_t>(y) * g.width * 4;
    for (int x = 0; x < g.width; ++x) {
      // Colour is scaled by alpha, so 200 at alpha 128 is stored as 100. Shrink relies on this:
      // transparent pixels then add no colour when neighbours are averaged.
      const std::uint8_t a = row[x * 4 + 3];
      for (int c = 0; c < 3; ++c)
        out[x * 4 + c] = static_cast<std::uint8_t>(row[x * 4 + c] * a / 255);
      out[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return g;
}

// Halves the picture (2 × 2 boxes) while it is at least twice `height`, then resamples
// bilinearly: a clean downscale without a filtering library.
GlyphImage Shrink(GlyphImage g, int height) {
  // Bilinear sampling reads at most four source pixels, so a large reduction in one step would
  // skip some. For height 30, a picture 128 high goes to 64, then 32, and the last step covers
  // only 32 to 30. An odd last row or column is dropped by the halving.
  while (g.height >= height * 2 && g.width >= 2) {
    GlyphImage half;
    half.width = g.width / 2;
    half.height = g.height / 2;
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
      for (int x = 0; x < half.width; ++x) {
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int sx, int sy) {
            return g.rgba[(static_cast<std::size_t>(sy) * g.width + sx) * 4 + c];
          };
          const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                          at(2 * x + 1, 2 * y + 1);
          half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
              static_cast<std::uint8_t>(sum / 4);
        }
      }
    }
    half.colored = g.colored;
    g = std::move(half);
  }
  if (g.height == height) return g;
  GlyphImage out;
  out.height = height;
  // The width keeps the proportions, with at least one pixel so that a very narrow picture does
  // not vanish.
  out.width =
      std::max(1, static_cast<int>(std::lround(g.width * static_cast<float>(height) / g.height)));
  out.colored = g.colored;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    // Pixel centres are matched rather than corners, hence the two halves: going from 32 rows to
    // 30, output row 0 samples at about 0.03. The clamp keeps samples near the border inside the
    // picture.
    const float sy = std::clamp((y + 0.5f) * g.height / out.height - 0.5f, 0.f, g.height - 1.f);
    const int y0 = static_cast<int>(sy);
    const int y1 = std::min(y0 + 1, g.height - 1);
    const float fy = sy - y0;
    for (int x = 0; x < out.width; ++x) {
      const float sx = std::clamp((x + 0.5f) * g.width / out.width - 0.5f, 0.f, g.width - 1.f);
      const int x0 = static_cast<int>(sx);
      const int x1 = std::min(x0 + 1, g.width - 1);
      const float fx = sx - x0;
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<float>(g.rgba[(static_cast<std::size_t>(py) * g.width + px) * 4 + c]);
        };
        const float v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                        (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
            static_cast<std::uint8_t>(std::lround(v));
      }
    }
  }
  return out;
}

}  // namespace

std::filesystem::path FindFontFile(const std::vector<std::filesystem::path>& candidates) {
  // With an error code, a path that cannot be examined counts as not found instead of throwing.
  std::error_code ec;
  for (const auto& path : candidates) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  // The packaged folder is tried only after every candidate has failed in its own place, and just
  // the file name is kept for it.
  for (const auto& path : candidates) {
    const auto packaged = AssetsDir() / "fonts" / path.filename();
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
  }
  return {};
}

FontSet::FontSet() {
  ttfReady_ = TTF_Init() == 0;  // counted: every FontSet pairs its own Init and Quit
  if (!ttfReady_)
    Log::Error("renderer: SDL_ttf does not start ({}); texts are not drawn", TTF_GetError());
}

FontSet::~FontSet() {
  // Fonts must be closed before TTF_Quit. The cache also holds null entries for fonts that did not
  // open, so each one is tested.
  for (auto& [key, font] : textFonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (emojiFont_) TTF_CloseFont(emojiFont_);
  if (ttfReady_) TTF_Quit();
}

// The returned font stays owned by the cache; callers must not close it. Null means that no font
// could be opened.
TTF_Font* FontSet::TextFont(ui::FontStyle style, int pixelSize) {
  if (!ttfReady_) return nullptr;
  // Clamping comes before the key is made, so requests for 300 and 256 pixels share one entry.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const auto key = std::make_pair(static_cast<int>(style), pixelSize);
  if (auto it = textFonts_.find(key); it != textFonts_.end()) return it->second;
  std::filesystem::path file = FindFontFile(TextFontFiles(style));
  // Bold or oblique missing: the regular face still reads.
  if (file.empty() && style != ui::FontStyle::Normal)
    file = FindFontFile(TextFontFiles(ui::FontStyle::Normal));
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixelSize);
  // One flag covers all styles and sizes, so later failures stay silent.
  if (!font && !warnedText_) {
    warnedText_ = true;
    Log::Warning("renderer: no text font ({}); texts are not drawn (install fonts-dejavu-core)",
                 file.empty() ? std::string("DejaVu Sans not found") : std::string(TTF_GetError()));
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null is stored as well, which stops further searches for this style and size.
  textFonts_[key] = font;
  return font;
}

TTF_Font* FontSet::EmojiFont() {
  // After the first attempt the stored result is returned, whether it is a font or null.
  if (!ttfReady_ || emojiTried_) return emojiFont_;
  emojiTried_ = true;
  const std::filesystem::path file = FindFontFile(kEmojiFiles);
  emojiFont_ = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), kEmojiFontSize);
  if (!emojiFont_ && !warnedEmoji_) {
    warnedEmoji_ = true;
    Log::Warning(
        "renderer: no emoji font ({}); emoji are not drawn (install fonts-noto-color-emoji)",
        file.empty() ? std::string("Noto Color Emoji not found") : std::string(TTF_GetError()));
  }
  return emojiFont_;
}

bool FontSet::hasTextFont() {
  // This opens and caches the regular font at size 16, so merely asking can log the missing font
  // warning.
  return TextFont(ui::FontStyle::Normal, 16) != nullptr;
}
bool FontSet::hasEmojiFont() {
  return EmojiFont() != nullptr;
}

int FontSet::LineHeight(ui::FontStyle style, int pixelSize) {
  TTF_Font* font = TextFont(style, pixelSize);
  // Without a font, a line height is still given so that layout can go on: size 20 gives 23.
  return font ? TTF_FontHeight(font) : static_cast<int>(std::lround(pixelSize * 1.17f));
}

// The result is fractional: text of 16 pixels gives about 18.8.
float FontSet::EmojiHeight(int pixelSize) {
  // The emoji font's line at its own size, scaled like the text: 128 pixels at 109.
  return static_cast<float>(pixelSize) * 128.f / kEmojiFontSize;
}

bool FontSet::TextFontHas(std::string_view cluster, ui::FontStyle style) {
  // Any valid size serves for a coverage question; a fixed 16 keeps the cache to one such font per
  // style.
  TTF_Font* font = TextFont(style, 16);
  const std::vector<char32_t> points = ui::utf8::Decode(cluster);
  // An empty cluster, or a missing font, answers false. Code points after the first are not
  // examined.
  return font && !points.empty() && TTF_GlyphIsProvided32(font, points[0]) != 0;
}

bool FontSet::EmojiFontHas(std::string_view cluster) {
  TTF_Font* font = EmojiFont();
  const std::vector<char32_t> points = ui::utf8::Decode(cluster);
  return font && !points.empty() && TTF_GlyphIsProvided32(font, points[0]) != 0;
}

std::optional<GlyphImage> FontSet::RenderText(std::string_view cluster, ui::FontStyle style,
                                              int pixelSize) {
  TTF_Font* font = TextFont(style, pixelSize);
  if (!font) return std::nullopt;
  // The view need not end in a zero byte, which the SDL_ttf calls require, so the text is copied.
  const std::string text(cluster);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return std::nullopt;
  GlyphImage g;
  g.advance = static_cast<float>(w);
  // Blanks carry only an advance and a line height; the empty pixel buffer marks that there is
  // nothing to draw.
  if (text == " " || text == "\t" || w == 0) {
    g.height = TTF_FontHeight(font);
    return g;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  // If drawing fails, the measured advance is still returned, so the text that follows keeps its
  // place.
  if (!surface) return g;
  GlyphImage drawn = FromSurface(surface);
  SDL_FreeSurface(surface);
  // FromSurface leaves the advance at zero, so the measured width is put back.
  drawn.advance = g.advance;
  return drawn;
}

std::optional<GlyphImage> FontSet::RenderEmoji(std::string_view cluster, int height) {
  TTF_Font* font = EmojiFont();
  if (!font || height <= 0) return std::nullopt;
  const std::string text(cluster);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return std::nullopt;
  GlyphImage g = FromSurface(surface);
  SDL_FreeSurface(surface);
  if (g.height <= 0) return std::nullopt;
  g.colored = true;
  // The picture is never enlarged: asking for 200 from one that is 128 high leaves it at 128.
  g = Shrink(std::move(g), std::min(height, g.height));
  g.colored = true;
  // The advance is taken after shrinking, so the pen moves by the width really drawn.
  g.advance = static_cast<float>(g.width);
  return g;
}

}  // namespace engine::gl
