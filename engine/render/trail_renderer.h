// TrailRenderer: the streak behind a flying arrow. While emitting, it records where its
// object is once a frame (in the render step, after game code has moved it) whenever it has
// moved at least minVertexDistance from the last point; points older than `time` game
// seconds drop off. The streak is startWidth wide at the newest point and narrows (or widens)
// to endWidth at the oldest, fading to transparent there. Switching it off clears it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct TrailPoint {
  Vector3 position{0, 0, 0};  // world units
  double time = 0;            // Time::time() when recorded, game seconds
};

class TrailRenderer : public Behaviour {
 public:
  std::string_view TypeName() const override { return "TrailRenderer"; }

  float time = 0.5f;        // game seconds a point lives
  float startWidth = 0.1f;  // world units at the newest point
  float endWidth = 0;       // world units at the oldest point
  Color color = Color::White();
  bool emitting = true;            // false: records nothing new; the old points still age out
  float minVertexDistance = 0.1f;  // world units between recorded points

  template <class S>
  static void Fields(S& f) {
    f("time", &TrailRenderer::time)("startWidth", &TrailRenderer::startWidth)(
        "endWidth", &TrailRenderer::endWidth)("color", &TrailRenderer::color)(
        "emitting", &TrailRenderer::emitting)("minVertexDistance",
                                              &TrailRenderer::minVertexDistance);
  }

  // Forgets every point (an arrow re-nocked somewhere else must not streak from there).
  void Clear() { points_.clear(); }
  // Oldest first; valid until the next render step.
  const std::vector<TrailPoint>& points() const { return points_; }
  // Width (world units) and colour of the streak at a point `age` game seconds old.
  float WidthAt(float age) const;
  Color ColorAt(float age) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // Records the object's position if due, then drops points older than `time`.
  void Step(double now);
  float AgeFraction(float age) const;

  std::vector<TrailPoint> points_;
};

}  // namespace engine
