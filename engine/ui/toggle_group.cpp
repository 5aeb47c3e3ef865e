/*
 * Keeps a list of weakly held toggles and switches the others off when one goes on. Toggles add
 * and remove themselves as they are enabled, disabled or regrouped, so the group acts only on its
 * current members.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::Add(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) {
    toggles_.emplace_back(t);
  }
}

void ToggleGroup::Remove(Toggle& t) {
  // Also clears out references whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.get() == &t || !r; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_) {
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  const std::vector<Ref<Toggle>> toggles = toggles_;  // listeners may regroup toggles
  for (const Ref<Toggle>& r : toggles) {
    Toggle* t = r.get();
    // Checked at each step, because an earlier listener may have destroyed this toggle or switched
    // it off.
    if (t && t != &on && t->isOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
  }
}

void ToggleGroup::SetAllTogglesOff() {
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& r : toggles) {
    Toggle* t = r.get();
    if (t && t->isOn()) {
      // Written directly, since Toggle::Set() would refuse to turn off the last toggle of a strict
      // group.
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
  }
}

}  // namespace engine::ui
