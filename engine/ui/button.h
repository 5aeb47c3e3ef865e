// Button: calls its onClick listeners when the pointer presses and releases over it (see
// EventSystem), or when code clicks it, as long as it is interactable.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  std::string_view TypeName() const override { return "Button"; }

  UIEvent<> onClick;

  // What a click does: calls onClick when the button is active, enabled and interactable.
  // Returns whether it did.
  bool Click();

  void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine::ui
