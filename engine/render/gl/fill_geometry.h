// FillGeometry: the part of a filled UI image that shows, as triangles in the image's unit
// square (x 0..1 left to right, y 0..1 bottom to top); the same points serve as texture
// coordinates. Origins follow Image::fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom,
// 1 top; Radial360 and Radial180 0 bottom, 1 right, 2 top, 3 left (the side the sweep starts
// from, or the side the half circle stands on); Radial90 the corner counterclockwise of that
// side (0 bottom-right, 1 top-right, 2 top-left, 3 bottom-left). A radial fill sweeps from its
// start edge clockwise or counterclockwise as seen on screen.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace engine::gl {

// Three points per triangle; empty when nothing shows. `amount` is clamped to 0..1 and an
// origin out of range counts as 0.
std::vector<Vector2> FillTriangles(ui::Image::FillMethod method, int origin, bool clockwise,
                                   float amount);

}  // namespace engine::gl
