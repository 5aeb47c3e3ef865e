/*
 * Flattens the object trees of the given canvases into one list of graphics, bottom first. The
 * recursive walk passes the canvas group state down by value, so what one branch fades or blocks
 * does not leak into its siblings. Each graphic is added with its final colour and input flags
 * already worked out.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void Walk(const Transform& t, Canvas& canvas, CanvasGroup::State groups,
          std::vector<DrawItem>& out) {
  const GameObject& g = t.gameObject();
  if (!g.activeInHierarchy() || g.IsDestroying()) return;
  bool ignoreParents = false;
  for (const CanvasGroup* cg : g.GetComponents<CanvasGroup>()) {
    ignoreParents = ignoreParents || (cg->isActiveAndEnabled() && cg->ignoreParentGroups());
  }
  // Needs the full pass above first: one ignoring group drops the inherited state for the whole
  // object, whatever the component order.
  if (ignoreParents) groups = {};
  for (const CanvasGroup* cg : g.GetComponents<CanvasGroup>()) {
    if (!cg->isActiveAndEnabled()) continue;
    groups.alpha *= cg->alpha();
    groups.interactable = groups.interactable && cg->interactable();
    groups.blocksRaycasts = groups.blocksRaycasts && cg->blocksRaycasts();
  }
  // An object without a RectTransform adds no graphics itself, but its children are still visited.
  if (AsRect(&t)) {
    for (Graphic* gr : g.GetComponents<Graphic>()) {
      if (!gr->isActiveAndEnabled()) continue;
      Color c = Multiply(gr->color(), gr->tint());
      c.a *= groups.alpha;
      out.push_back({gr, &canvas, c, groups.interactable, groups.blocksRaycasts});
    }
  }
  for (const Transform* child : t.children()) Walk(*child, canvas, groups, out);
}

}  // namespace

std::vector<DrawItem> BuildDrawList(const std::vector<Canvas*>& canvases) {
  std::vector<DrawItem> out;
  for (Canvas* c : canvases) {
    // Groups above a canvas reach into it as well.
    const Transform* parent = c->transform().parent();
    const CanvasGroup::State above = parent ? CanvasGroup::Resolve(*parent) : CanvasGroup::State{};
    Walk(c->transform(), *c, above, out);
  }
  return out;
}

}  // namespace engine::ui
