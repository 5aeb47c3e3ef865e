#include "engine/ui/canvas_group.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::ui {
namespace {

// The objects that carry a switched-on group, with how many, so resolving an element steps
// over the other objects above it without looking through their components.
class GroupOwners final : public WorldSystem {
 public:
  std::unordered_map<const GameObject*, int> count;
};

}  // namespace

void CanvasGroup::OnEnable() {
  ++gameObject().world().GetSystem<GroupOwners>().count[&gameObject()];
}

void CanvasGroup::OnDisable() {
  auto& owners = gameObject().world().GetSystem<GroupOwners>().count;
  const auto it = owners.find(&gameObject());
  if (it != owners.end() && --it->second <= 0) owners.erase(it);
}

void CanvasGroup::SetAlpha(float a) {
  alpha_ = std::isnan(a) ? 0 : math::Clamp01(a);
}

CanvasGroup::State CanvasGroup::Resolve(const Transform& element) {
  State s;
  const GroupOwners* owners = element.gameObject().world().FindSystem<GroupOwners>();
  if (!owners || owners->count.empty()) return s;
  for (const Transform* t = &element; t; t = t->parent()) {
    if (!owners->count.contains(&t->gameObject())) continue;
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
