#include "engine/render/gl/shelf_packer.h"

namespace engine::gl {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

std::optional<glm::ivec2> ShelfPacker::Place(int width, int height) {
  const int w = width + padding_;
  const int h = height + padding_;
  if (width <= 0 || height <= 0 || w > width_ || h > height_) return std::nullopt;
  // The lowest shelf that is tall enough without wasting more than a third of its height.
  for (Shelf& s : shelves_) {
    if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= width_) {
      const glm::ivec2 at(s.x, s.y);
      s.x += w;
      return at;
    }
  }
  const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
  if (top + h > height_) return std::nullopt;
  shelves_.push_back({top, h, w});
  return glm::ivec2(0, top);
}

}  // namespace engine::gl
