// Texture: a 2D RGBA texture on the GPU holding premultiplied-alpha pixels (every picture the
// renderer draws is premultiplied, so filtering never darkens transparent edges). Owns the GL
// object; needs the window's context current.
#pragma once

#include <cstdint>

#include "engine/render/gl/gl.h"

namespace engine::gl {

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // `pixels`: width × height RGBA8, premultiplied, top row first (null: left undefined, for
  // atlases filled later). Mipmaps smooth pictures shown much smaller than they are.
  static Texture Create(int width, int height, const std::uint8_t* pixels, bool mipmaps);
  // Replaces a region (pixels as above, `width` × `height` of them).
  void Update(int x, int y, int width, int height, const std::uint8_t* pixels);

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool mipmaps_ = false;
};

}  // namespace engine::gl
