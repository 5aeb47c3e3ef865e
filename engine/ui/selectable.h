// Selectable: the base of the controls (buttons, toggles, input fields): the interactable
// switch, the selection the event system keeps, and an optional colour tint of a target
// graphic per state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_handler.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Behaviour, public PointerEventHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Pressed, Selected, Disabled };

  // The control's own switch.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // The own switch and every enclosing canvas group allow interaction. A control that is not
  // interactable still stops the pointer (it swallows clicks) but does nothing.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  // The graphic tinted by the transition; the graphic on this object when none is set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  SelectionState currentSelectionState() const;
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  // Called by the event system when the selection moves to or away from this object.
  virtual void OnSelect();
  virtual void OnDeselect();

  // Subclasses that override these call them too.
  void OnEnable() override;
  void OnDisable() override;

  // Tints the target graphic for the current state (the UI system calls it every frame).
  void UpdateTransition();

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool selected_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
