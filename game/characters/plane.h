// Plane: the decorative aeroplane of a level. It flies its waypoints over and over, each
// pass going on from where the last one ended, turning (about the vertical axis, over 1 s)
// towards the next waypoint as it reaches each one, its propeller spinning all the while.
//
// Authored fields: "waypoints" (transforms; none: the plane stays put), "_duration" (game
// seconds of one pass), "pathType" (0 straight segments, 1 Catmull-Rom curve), "fanBlade"
// (the propeller). Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_path.h"

namespace game {

class Plane : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "Plane"; }

  static constexpr float kTurnSeconds = 1;
  static constexpr float kFanTurnSeconds = 0.3f;

  std::vector<engine::Ref<engine::Transform>> waypoints;
  float _duration = 10;
  engine::PathType pathType = engine::PathType::CatmullRom;
  engine::Ref<engine::Transform> fanBlade;

  template <class S>
  static void Fields(S& f) {
    f("waypoints", &Plane::waypoints)("_duration", &Plane::_duration)("pathType", &Plane::pathType)(
        "fanBlade", &Plane::fanBlade);
  }

 protected:
  void Start() override;
};

}  // namespace game
