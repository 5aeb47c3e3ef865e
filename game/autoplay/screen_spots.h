// Where a finger may land on the screen: off every UI element (a press there reaches the bow,
// not a button), and far enough from the edges that a drag of a given size stays on screen.
// Shared by the built-in players. Pixels, bottom-left origin. Main thread only.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace game::autoplay {

// Margin kept from the screen's edges, in pixels.
inline constexpr float kScreenMargin = 12;

// No UI element on the "UI" layer is under `p`.
bool FreeToPress(engine::Vector2 p);
// A spot off every UI element from which `drag` stays on the screen, as near the middle as
// can be; none when the drag does not fit or every such spot is covered.
std::optional<engine::Vector2> PressPointFor(engine::Vector2 drag);

}  // namespace game::autoplay
