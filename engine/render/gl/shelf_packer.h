// ShelfPacker: finds room for rectangles in a fixed sheet (the glyph atlas), in rows
// ("shelves") as tall as the first rectangle put on them. Pieces of similar height share a
// shelf, which suits glyphs: a font size gives one height. Nothing is ever freed one by one;
// Clear empties the sheet. Pixels, origin at the top-left corner. Pure logic.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::gl {

class ShelfPacker {
 public:
  // `padding` pixels stay free around every piece, so filtering never bleeds a neighbour in.
  ShelfPacker(int width, int height, int padding = 1);

  // The top-left corner of a free `width` × `height` region, or none when it does not fit
  // (too big, or the sheet is full).
  std::optional<glm::ivec2> Place(int width, int height);
  void Clear() { shelves_.clear(); }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;  // the next free column
  };
  int width_;
  int height_;
  int padding_;
  std::vector<Shelf> shelves_;
};

}  // namespace engine::gl
