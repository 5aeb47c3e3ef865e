#include "game/characters/plane.h"

#include "engine/tween/tweens.h"

namespace game {

void Plane::Start() {
  if (waypoints.empty()) return;
  std::vector<engine::Vector3> points;
  points.reserve(waypoints.size());
  for (const auto& w : waypoints) {
    if (w) points.push_back(w->position());
  }
  if (points.empty()) return;
  engine::PathOptions options;
  options.type = pathType;
  // The walk reports waypoint i as i + 1 (its start is 0). Each pass of an incremental loop
  // is shifted, so the turn aims along the authored leg from where the plane is now.
  const std::vector<engine::Vector3> legs = points;
  const engine::Ref<engine::Transform> self(transform());
  engine::Tweens::Path(transform(), std::move(points), _duration, options)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .OnWaypointChange([legs, self](int reported) {
        const std::size_t reached = static_cast<std::size_t>(reported - 1);
        if (reported < 1 || reached + 1 >= legs.size() || !self) return;
        const engine::Vector3 ahead = self->position() + (legs[reached + 1] - legs[reached]);
        engine::Tweens::LookAt(*self, ahead, kTurnSeconds, true);
      });
  if (fanBlade) {
    engine::Tweens::LocalRotate(*fanBlade, engine::Vector3(0, 0, 360), kFanTurnSeconds,
                                engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  }
}

}  // namespace game
