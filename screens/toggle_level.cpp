/*
 * Follows the toggle's change event, and on enabling copies its current state to the highlight,
 * which covers changes made without an event.
 */
#include "screens/toggle_level.h"

namespace game {

void ToggleLevel::Awake() {
  if (toggle) toggle->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); }, this);
}

void ToggleLevel::OnEnable() {
  if (BackGround && toggle) BackGround->SetActive(toggle->isOn());
}

void ToggleLevel::OnDestroy() {
  // Awake registered the lambda with this component as its key, so the same key removes it.
  if (toggle) toggle->onValueChanged.RemoveListener(this);
}

void ToggleLevel::OnValueChanged(bool isOn) {
  if (BackGround) BackGround->SetActive(isOn);
  if (isOn && inputField && txtToggle) inputField->SetText(txtToggle->text());
}

}  // namespace game
