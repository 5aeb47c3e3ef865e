// SpriteLibrary: the pictures the renderer draws, by name: sprites from <dir>/<name>.png
// (SDL2_image), loaded on first use and kept, plus two built-in ones (plain white, for
// coloured rectangles, and a soft round dot, for particles). A sprite without a readable file
// is logged once by name and drawn by the caller as a plain coloured rectangle. Needs the
// window's context current.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/gl/texture.h"

namespace engine::gl {

class SpriteLibrary {
 public:
  // `dir` empty: <assets>/sprites, read at first use.
  explicit SpriteLibrary(std::filesystem::path dir = {});

  // Makes the built-in pictures; false (logged) when the GPU refuses them.
  bool Init();

  // The sprite's texture, or null when the name is not a plain file name or no such picture
  // can be read. Valid as long as the library.
  const Texture* Find(std::string_view name);
  // The sprite's size in pixels, or none (as Find).
  std::optional<Vector2> Size(std::string_view name);

  const Texture& white() const { return white_; }
  const Texture& dot() const { return dot_; }

 private:
  std::filesystem::path Directory() const;

  std::filesystem::path dir_;
  std::map<std::string, std::optional<Texture>, std::less<>> cache_;
  Texture white_;
  Texture dot_;
};

}  // namespace engine::gl
