// What a component implements to take pointer presses and clicks from the event system.
// The event system gives a press to the first active, enabled handler on the topmost element
// under the pointer or on its nearest ancestor that has one; a click goes to that handler
// when the release comes over an element with the same handler.
#pragma once

#include "engine/core/math.h"

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0, 0};       // pixels, bottom-left origin
  Vector2 pressPosition{0, 0};  // where the press began, pixels
};

class PointerEventHandler {
 public:
  virtual ~PointerEventHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine::ui
