/*
 * Fires the click listeners only while the button can be used.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine::ui
