// One finger on the screen as the game sees it during a frame.
// Positions are pixels with the origin at the bottom-left corner of the screen, y up.
#pragma once

#include "engine/core/math.h"

namespace engine {

// A touch is Began in the frame it lands, then Moved or Stationary in each later frame,
// then Ended (or Canceled) for exactly one frame, after which it leaves the touch list.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;             // stable while the finger is down; reused afterwards
  Vector2 position{0, 0};       // pixels, bottom-left origin
  Vector2 deltaPosition{0, 0};  // pixels moved since the previous frame (zero when Began)
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
