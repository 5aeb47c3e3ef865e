/*
 * Arranges child rectangles in two passes: the first packs them into rows by their current sizes,
 * the second aligns the rows as a block and places each child. Positions are worked out in the
 * group's own y-up rectangle, then made relative to its centre, where Place pins the anchors.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Writes only what changed: every write re-lays the child's own children.
void Place(RectTransform& child, Vector2 anchoredPosition) {
  const Vector2 centre(0.5f, 0.5f);
  if (child.anchorMin() != centre || child.anchorMax() != centre) {
    // Read before the anchors move, because the size may depend on them. Once both anchors meet,
    // the size delta is the size itself, so writing it back keeps the child unchanged.
    const Vector2 size = child.rect().size();
    child.SetAnchorMin(centre);
    child.SetAnchorMax(centre);
    child.SetSizeDelta(size);
  }
  const Vector2 now = child.anchoredPosition();
  if (std::abs(now.x - anchoredPosition.x) > 1e-3f ||
      std::abs(now.y - anchoredPosition.y) > 1e-3f) {
    child.SetAnchoredPosition(anchoredPosition);
  }
}

// 0 for the left / lower edge, 0.5 for the middle, 1 for the right / upper edge.
float Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0.5f;
  }
}

float Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 0;
    default:
      return 0.5f;
  }
}

struct Row {
  std::vector<RectTransform*> children;
  float width = 0;
  float height = 0;
};

}  // namespace

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  auto* own = AsRect(&transform());
  if (!own) return;
  const Rect area = own->rect();
  const float left = area.xMin() + padding.x;
  const float right = area.xMax() - padding.y;
  const float top = area.yMax() - padding.z;
  const float bottom = area.yMin() + padding.w;
  const float room = std::max(0.f, right - left);

  // Starts with one empty row so that back() is valid; it is removed below if no child was added.
  std::vector<Row> rows(1);
  for (Transform* t : own->children()) {
    auto* child = AsRect(t);
    if (!child || !child->gameObject().activeSelf()) continue;
    const Vector2 size = child->rect().size();
    Row* row = &rows.back();
    const float grown = row->width + (row->children.empty() ? 0 : spacing) + size.x;
    // With room 100, spacing 10 and children 40 wide, two make 90 and a third would make 140, so
    // it starts a new row. An empty row takes any child, so one wider than the room gets a row to
    // itself.
    if (wrap && !row->children.empty() && grown > room + 1e-3f) {
      rows.emplace_back();
      row = &rows.back();
    }
    row->width += (row->children.empty() ? 0 : spacing) + size.x;
    row->height = std::max(row->height, size.y);
    row->children.push_back(child);
  }
  if (rows.back().children.empty()) rows.pop_back();
  if (rows.empty()) return;

  // Rows 20 and 30 high with spacing 10 make a block of 60. In a height of 100, middle alignment
  // then starts the first row 20 below the top.
  float block = spacing * static_cast<float>(rows.size() - 1);
  for (const Row& row : rows) block += row.height;
  const float h = Horizontal(childAlignment);
  const float v = Vertical(childAlignment);
  // The top of the block: flush with the top, the bottom or centred between them.
  float rowTop = top - (std::max(0.f, top - bottom) - block) * (1 - v);
  const Vector2 centre = area.center();
  for (const Row& row : rows) {
    // In a row wider than the room the difference is negative, so a centred row spills over
    // equally on both sides.
    float x = left + (room - row.width) * h;
    for (RectTransform* child : row.children) {
      const Rect r = child->rect();
      const Vector2 pivot = child->pivot();
      // Children shorter than their row line up within it as the rows do in the block.
      const float y = rowTop - row.height + (row.height - r.height) * v;
      // The anchored position places the pivot, not the corner: a child 40 wide with pivot 0.5 and
      // its left edge at -50 has its pivot at -30.
      Place(*child, Vector2(x + pivot.x * r.width, y + pivot.y * r.height) - centre);
      x += r.width + spacing;
    }
    rowTop -= row.height + spacing;
  }
}

}  // namespace engine::ui
