// ToggleGroup: makes its toggles exclusive, at most one on (exactly one once any is on,
// unless allowSwitchOff).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ToggleGroup"; }

  // Whether the toggle that is on may be switched off, leaving none on.
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle of the group off, with their events.
  void SetAllTogglesOff();
  // Turns every toggle but `on` off (with their events).
  void NotifyToggleOn(Toggle& on);

 private:
  friend class Toggle;
  void Add(Toggle& t);
  void Remove(Toggle& t);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
