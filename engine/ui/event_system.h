// EventSystem: ray casts the pointer against the UI and dispatches presses and clicks, one
// per world (owned by the UISystem). A ray cast hits the graphics that are active and
// enabled, have raycastTarget on, sit on an object of the UI layer under an active canvas,
// and are not inside a canvas group that lets rays through; the topmost one in drawing
// order gets the pointer. Only the primary pointer (mouse button 0 / first finger) clicks.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Canvas;
class Graphic;
class UISystem;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // the root canvas
  int sortingOrder = 0;          // of that canvas
  int depth = 0;                 // drawing position: higher draws later, on top
  float distance = 0;            // from the screen; 0 for screen-space canvases
  Vector2 screenPosition{0, 0};  // the pixel cast
};

class EventSystem {
 public:
  // The event system of the current world.
  static EventSystem& current();

  explicit EventSystem(UISystem& ui) : ui_(&ui) {}

  // Every element under the pixel, topmost first. Pointers are valid during the call that
  // asked, not across frames.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPixels) const;
  // Whether the primary pointer (Input::mousePosition) is over a UI element; a finger's
  // position for the other form.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int fingerId) const;

  // The selected object (the last control pressed), or null.
  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* object);

  // Off: the pointer reaches no UI element (ray casts still answer).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }

  // The UI system's frame step: presses, releases and clicks of the primary pointer.
  void Process();

 private:
  Behaviour* HandlerAt(Vector2 pixels) const;
  void Press(Vector2 pixels);
  void Release(Vector2 pixels);

  UISystem* ui_;
  bool enabled_ = true;
  Ref<Behaviour> pressed_;
  Vector2 pressPosition_{0, 0};
  Ref<GameObject> selected_;
};

}  // namespace engine::ui
