// The UI in drawing order, as the renderer draws it and the event system hit-tests it:
// root canvases by ascending sortingOrder, and inside each canvas a depth-first walk in which
// a parent comes before its children and earlier siblings before later ones.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;    // the root canvas it draws in
  Color color;                 // the graphic's colour × tint, alpha × enclosing canvas groups
  bool interactable = true;    // as the enclosing canvas groups allow
  bool blocksRaycasts = true;  // as the enclosing canvas groups allow
};

// The active, enabled graphics (with a RectTransform) of the given root canvases, bottom
// first. `canvases` must already be in drawing order. Pointers are valid until objects are
// created, destroyed or switched, so use the list at once.
std::vector<DrawItem> BuildDrawList(const std::vector<Canvas*>& canvases);

}  // namespace engine::ui
