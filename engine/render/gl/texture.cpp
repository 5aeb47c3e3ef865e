/*
 * Manages one GL texture name from creation to deletion, with moves handing it over so that a
 * single object deletes it. Create and Update both leave their texture bound on the active unit,
 * so drawing code has to bind its own afterwards.
 */
#include "engine/render/gl/texture.h"

#include <utility>

namespace engine::gl {

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      mipmaps_(other.mipmaps_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    // The old name must be deleted before it is overwritten, or its texture would leak.
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    mipmaps_ = other.mipmaps_;
  }
  return *this;
}

Texture Texture::Create(int width, int height, const std::uint8_t* pixels, bool mipmaps) {
  Texture t;
  t.width_ = width;
  t.height_ = height;
  t.mipmaps_ = mipmaps;
  glGenTextures(1, &t.id_);
  glBindTexture(GL_TEXTURE_2D, t.id_);
  // Unpack alignment is context-wide state, so it is set before each upload; RGBA8 rows are
  // multiples of 4 bytes and need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // A sub-image upload changes level 0 only; without this, shrunken draws would still show the old
  // pixels.
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace engine::gl
