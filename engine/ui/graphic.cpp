/*
 * Combines colours and looks up what a graphic depends on: the RectTransform on its own object and
 * the nearest enabled canvas, found by climbing the parents. Nothing is cached, so each call
 * reflects the current hierarchy.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

RectTransform* Graphic::rectTransform() const {
  return AsRect(&transform());
}

Canvas* Graphic::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
      // A disabled canvas is skipped and the climb goes on.
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

void Graphic::Awake() {
  if (!rectTransform()) {
    Log::Error(
        "the graphic on '{}' has no RectTransform and will not be drawn; make its "
        "object with ui::CreateUIObject",
        gameObject().name);
  }
}

}  // namespace engine::ui
