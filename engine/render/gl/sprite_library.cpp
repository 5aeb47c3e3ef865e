/*
 * Turns sprite names into GPU textures. A lookup goes to a cache keyed by name first; on a miss
 * the PNG is decoded, converted to RGBA, premultiplied and uploaded, and the outcome is stored
 * even when it is a failure. Asking for a size takes the same path, so it can load the picture
 * too. The two generated textures exist only after Init has run.
 */
#include "engine/render/gl/sprite_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine::gl {
namespace {

bool PlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
         name.find('\0') == std::string_view::npos;
}

std::optional<Texture> Load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return std::nullopt;
  // RGBA32 means the byte order R, G, B, A on either endianness; the alpha index 3 below and the
  // GL_RGBA byte upload both rely on it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  // Rows are packed here at w * 4 bytes, while the surface may pad its own, so the source steps by
  // pitch and the copy by width.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4;
    for (int x = 0; x < rgba->w; ++x) {
      const unsigned a = row[x * 4 + 3];
      // The division truncates: 200 at alpha 128 becomes 25600 / 255 = 100. Alpha 255 leaves a
      // channel unchanged and alpha 0 clears it.
      for (int c = 0; c < 3; ++c)
        out[x * 4 + c] = static_cast<std::uint8_t>(row[x * 4 + c] * a / 255);
      out[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  SDL_UnlockSurface(rgba);
  Texture t = Texture::Create(rgba->w, rgba->h, pixels.data(), true);
  SDL_FreeSurface(rgba);
  if (!t.valid()) return std::nullopt;
  return t;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path SpriteLibrary::Directory() const {
  return dir_.empty() ? AssetsDir() / "sprites" : dir_;
}

bool SpriteLibrary::Init() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = Texture::Create(1, 1, white, false);
  // A dot that fades out towards its rim, premultiplied white.
  constexpr int kDot = 64;
  std::vector<std::uint8_t> dot(kDot * kDot * 4);
  for (int y = 0; y < kDot; ++y) {
    for (int x = 0; x < kDot; ++x) {
      const float dx = (x + 0.5f) / kDot * 2 - 1;
      const float dy = (y + 0.5f) / kDot * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid out to r = 2/3, then a linear fall to 0 at the rim: r = 0.75 gives 0.75, stored as
      // 191. The clamp keeps the corners, where r exceeds 1, at 0.
      const float a = std::clamp((1 - r) * 3.f, 0.f, 1.f);
      const auto v = static_cast<std::uint8_t>(std::lround(a * 255));
      std::fill_n(dot.begin() + (y * kDot + x) * 4, 4, v);
    }
  }
  dot_ = Texture::Create(kDot, kDot, dot.data(), true);
  return white_.valid() && dot_.valid();
}

const Texture* SpriteLibrary::Find(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second ? &*it->second : nullptr;
  std::optional<Texture> texture;
  if (PlainName(name)) {
    const std::filesystem::path file = Directory() / (std::string(name) + ".png");
    texture = Load(file);
    if (!texture) {
      Log::Warning("renderer: no sprite '{}' ({}: {}); drawn as a plain rectangle", name,
                   file.string(), IMG_GetError());
    }
  } else {
    Log::Warning("renderer: '{}' is not a sprite name; drawn as a plain rectangle", name);
  }
  // A failed load is stored as an empty optional, so it is neither retried nor logged again. Map
  // nodes do not move, so pointers handed out earlier survive later insertions.
  auto [it, inserted] = cache_.emplace(std::string(name), std::move(texture));
  return it->second ? &*it->second : nullptr;
}

std::optional<Vector2> SpriteLibrary::Size(std::string_view name) {
  const Texture* t = Find(name);
  if (!t) return std::nullopt;
  return Vector2(static_cast<float>(t->width()), static_cast<float>(t->height()));
}

}  // namespace engine::gl
