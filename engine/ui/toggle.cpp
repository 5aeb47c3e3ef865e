/*
 * Keeps an on/off state, its check mark and its group in step. Clicks and both public setters go
 * through Set(), which applies the group's rule, updates the mark, tells the group and then
 * notifies listeners. Membership follows activity: a toggle joins its group's list when enabled
 * and leaves it when disabled.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group();
  if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff()) {
    // The last one on in a strict group stays on.
    bool otherOn = false;
    // ActiveToggles() lists the toggles that are on, this one included, so any other entry means
    // this one may go off.
    for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
    if (!otherOn && isOn_) return;
  }
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // The group turns the others off first, so this toggle's listeners run after theirs.
  if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

ToggleGroup* Toggle::group() const {
  return group_.get();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Remove(*this);
  group_ = g;
  // An inactive toggle only remembers the group; OnEnable() adds it later.
  if (g && isActiveAndEnabled()) {
    g->Add(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->Add(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Remove(*this);
  Selectable::OnDisable();
}

}  // namespace engine::ui
