/*
 * Picks where a finger goes down so that a whole drag stays on screen and the press misses the UI.
 * PressPointFor narrows the screen to the starts that leave room for the drag, then tries them
 * with FreeToPress from the ideal one outwards.
 */
#include "game/autoplay/screen_spots.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/event_system.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_layer.h"

namespace game::autoplay {

using engine::Vector2;

bool FreeToPress(Vector2 p) {
  for (const auto& hit : engine::ui::EventSystem::current().RaycastAll(p)) {
    if (hit.gameObject && hit.gameObject->layer == engine::ui::kUILayer) return false;
  }
  return true;
}

std::optional<Vector2> PressPointFor(Vector2 drag) {
  const Vector2 screen = engine::ui::ScreenSize::Current().size();
  // On a screen 1080 wide a drag of +200 leaves starts from 12 to 868, one of -200 from 212 to
  // 1068.
  const float lowX = kScreenMargin + std::max(0.f, -drag.x);
  const float highX = screen.x - kScreenMargin - std::max(0.f, drag.x);
  const float lowY = kScreenMargin + std::max(0.f, -drag.y);
  const float highY = screen.y - kScreenMargin - std::max(0.f, drag.y);
  if (lowX > highX || lowY > highY) return std::nullopt;
  // Start so the gesture is centred on the middle of the screen, then search outwards.
  const Vector2 ideal(engine::math::Clamp(screen.x / 2 - drag.x / 2, lowX, highX),
                      engine::math::Clamp(screen.y / 2 - drag.y / 2, lowY, highY));
  constexpr float kSearchStep = 16;
  for (int ring = 0; ring < 64; ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        // Only the rim is tried, as smaller rings covered the inside; ring 63 lies 1008 pixels
        // out.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const Vector2 p = ideal + Vector2(dx * kSearchStep, dy * kSearchStep);
        if (p.x < lowX || p.x > highX || p.y < lowY || p.y > highY) continue;
        if (FreeToPress(p)) return p;
      }
    }
  }
  return std::nullopt;
}

}  // namespace game::autoplay
