/*
 * Records an object's path as timed points and turns a point's age into width and colour.
 * RenderSystem calls Step each render step, then reads the points when it builds a frame.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

float TrailRenderer::AgeFraction(float age) const {
  // A zero, negative or non-finite lifetime counts as fully aged, which also avoids dividing by
  // zero.
  if (!std::isfinite(time) || time <= 0) return 1;
  return math::Clamp01(age / time);
}

float TrailRenderer::WidthAt(float age) const {
  return std::max(0.f, math::Lerp(startWidth, endWidth, AgeFraction(age)));
}

Color TrailRenderer::ColorAt(float age) const {
  Color c = color;
  c.a = color.a * (1 - AgeFraction(age));
  return c;
}

void TrailRenderer::Step(double now) {
  if (emitting) {
    const Vector3 here = transform().position();
    // With a gap of 0 a point is added every step, even standing still.
    const float gap = std::isfinite(minVertexDistance) ? std::max(minVertexDistance, 0.f) : 0.f;
    if (points_.empty() || math::Distance(points_.back().position, here) >= gap) {
      points_.push_back({here, now});
    }
  }
  // At life 0 even the point just added is erased, since 0 >= 0.
  const double life = std::isfinite(time) ? time : 0;
  std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time >= life; });
}

void TrailRenderer::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
}

void TrailRenderer::OnDisable() {
  Clear();
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
