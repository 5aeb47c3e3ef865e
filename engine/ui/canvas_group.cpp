#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) {
  alpha_ = std::isnan(a) ? 0 : math::Clamp01(a);
}

CanvasGroup::State CanvasGroup::Resolve(const Transform& element) {
  State s;
  for (const Transform* t = &element; t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      s.alpha *= g->alpha_;
      s.interactable = s.interactable && g->interactable_;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
      stop = stop || g->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine::ui
