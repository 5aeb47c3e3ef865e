/*
 * Tracks enabled groups in a per-world index and combines those that enclose an element. OnEnable
 * and OnDisable keep the index current, and Resolve climbs from the element through its parents,
 * looking up each object there.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::ui {
namespace {

// The switched-on groups by the object that carries them, so resolving an element steps over
// the other objects above it and never looks through an object's components.
class GroupOwners final : public WorldSystem {
 public:
  // Holds raw pointers, so a group must leave in OnDisable before it is destroyed.
  std::unordered_map<const GameObject*, std::vector<const CanvasGroup*>> groups;
};

}  // namespace

void CanvasGroup::OnEnable() {
  gameObject().world().GetSystem<GroupOwners>().groups[&gameObject()].push_back(this);
}

void CanvasGroup::OnDisable() {
  auto& owners = gameObject().world().GetSystem<GroupOwners>().groups;
  const auto it = owners.find(&gameObject());
  if (it == owners.end()) return;
  std::erase(it->second, this);
  if (it->second.empty()) owners.erase(it);
}

void CanvasGroup::SetAlpha(float a) {
  // Clamping cannot be relied on for NaN, so it becomes 0.
  alpha_ = std::isnan(a) ? 0 : math::Clamp01(a);
}

CanvasGroup::State CanvasGroup::Resolve(const Transform& element) {
  State s;
  const GroupOwners* owners = element.gameObject().world().FindSystem<GroupOwners>();
  if (!owners || owners->groups.empty()) return s;
  for (const Transform* t = &element; t; t = t->parent()) {
    const auto it = owners->groups.find(&t->gameObject());
    if (it == owners->groups.end()) continue;
    bool stop = false;
    for (const CanvasGroup* g : it->second) {
      // Nested alphas of 0.5 and 0.5 give 0.25.
      s.alpha *= g->alpha_;
      s.interactable = s.interactable && g->interactable_;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
      // The climb stops only after this object's groups are all combined, so their order does not
      // matter.
      stop = stop || g->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine::ui
