/*
 * Turns a control's switch, canvas groups, pointer and selection into one state, and that state
 * into a tint on the target graphic. Each event or setter updates its own field and then calls
 * UpdateTransition(), which works the state out afresh. Enabling registers the control with the UI
 * system and disabling takes it off again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  UpdateTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::Resolve(transform()).interactable;
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  UpdateTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  UpdateTransition();
}

Graphic* Selectable::targetGraphic() const {
  // With no graphic set, or one that is gone, the lookup falls back to this object's own graphic
  // on each call.
  if (Graphic* g = targetGraphic_.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // Clears the tint while the old target can still be found; later updates reach only the new one.
  if (Graphic* old = targetGraphic()) old->SetTint(Color::White());
  targetGraphic_ = g;
  UpdateTransition();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: disabled hides pressed, and pressed hides selected.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pointerDown_ = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
  UpdateTransition();
}

void Selectable::OnSelect() {
  selected_ = true;
  UpdateTransition();
}

void Selectable::OnDeselect() {
  selected_ = false;
  UpdateTransition();
}

void Selectable::OnEnable() {
  UISystem::Current().Register(*this);
  UpdateTransition();
}

void Selectable::OnDisable() {
  // Forgets the press, so a control disabled while held down does not come back looking pressed.
  pointerDown_ = false;
  if (UISystem* ui = gameObject().world().FindSystem<UISystem>()) ui->Unregister(*this);
  UpdateTransition();
}

void Selectable::UpdateTransition() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (transition_ == Transition::None) {
    g->SetTint(Color::White());
    return;
  }
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  const float m = colors_.colorMultiplier;
  // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
  // gives 1.
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

}  // namespace engine::ui
