#include "engine/render/gl/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

using Method = ui::Image::FillMethod;

constexpr float kTiny = 1e-6f;

void AddRect(std::vector<Vector2>& out, Vector2 lo, Vector2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

float Wrap360(float degrees) {
  const float w = std::fmod(degrees, 360.f);
  return w < 0 ? w + 360 : w;
}

// Where the ray from `pivot` (inside the unit square or on its border) leaves the square.
Vector2 ExitPoint(Vector2 pivot, float degrees) {
  const Vector2 d(std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad));
  float t = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < kTiny) continue;
    const float edge = d[axis] > 0 ? 1.f : 0.f;
    const float along = (edge - pivot[axis]) / d[axis];
    if (along > kTiny) t = std::min(t, along);
  }
  return pivot + d * t;
}

// A fan from `pivot` over the sweep that starts at `begin` degrees and turns `sweep` degrees
// (clockwise: towards smaller angles). The square's corners inside the sweep become vertices,
// so its edges stay straight.
void AddSweep(std::vector<Vector2>& out, Vector2 pivot, float begin, float sweep, bool clockwise) {
  std::vector<float> offsets{0, sweep};
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    const Vector2 to = corner - pivot;
    if (glm::length(to) < kTiny) continue;
    const float angle = std::atan2(to.y, to.x) * math::kRad2Deg;
    const float offset = clockwise ? Wrap360(begin - angle) : Wrap360(angle - begin);
    if (offset > kTiny && offset < sweep - kTiny) offsets.push_back(offset);
  }
  std::sort(offsets.begin(), offsets.end());
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    const float a = begin + (clockwise ? -offsets[i] : offsets[i]);
    const float b = begin + (clockwise ? -offsets[i + 1] : offsets[i + 1]);
    out.insert(out.end(), {pivot, ExitPoint(pivot, a), ExitPoint(pivot, b)});
  }
}

}  // namespace

std::vector<Vector2> FillTriangles(Method method, int origin, bool clockwise, float amount) {
  std::vector<Vector2> out;
  amount = std::isnan(amount) ? 0 : math::Clamp01(amount);
  if (amount <= 0) return out;
  if (origin < 0 || origin > 3) origin = 0;
  switch (method) {
    case Method::Horizontal:
      if (origin == 1)
        AddRect(out, {1 - amount, 0}, {1, 1});
      else
        AddRect(out, {0, 0}, {amount, 1});
      return out;
    case Method::Vertical:
      if (origin == 1)
        AddRect(out, {0, 1 - amount}, {1, 1});
      else
        AddRect(out, {0, 0}, {1, amount});
      return out;
    case Method::Radial360: {
      // The direction from the centre towards the origin side: bottom, right, top, left.
      const float start = -90 + 90 * static_cast<float>(origin);
      AddSweep(out, {0.5f, 0.5f}, start, 360 * amount, clockwise);
      return out;
    }
    case Method::Radial180: {
      static const Vector2 kMidpoints[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
      // The half circle spans [low, low + 180] counterclockwise, beginning along the side.
      const float low = 90 * static_cast<float>(origin);
      const float begin = clockwise ? low + 180 : low;
      AddSweep(out, kMidpoints[origin], begin, 180 * amount, clockwise);
      return out;
    }
    case Method::Radial90: {
      static const Vector2 kCorners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
      // From the bottom-right corner the square lies between 90 (up) and 180 (left); each
      // next origin turns that a quarter counterclockwise.
      const float low = 90 + 90 * static_cast<float>(origin);
      const float begin = clockwise ? low + 90 : low;
      AddSweep(out, kCorners[origin], begin, 90 * amount, clockwise);
      return out;
    }
  }
  return out;
}

}  // namespace engine::gl
