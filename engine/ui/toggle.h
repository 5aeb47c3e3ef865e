// Toggle: an on/off control (a check box or a tab). A click flips it; onValueChanged reports
// every change of isOn. In a ToggleGroup, turning one toggle on turns the others off.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  std::string_view TypeName() const override { return "Toggle"; }

  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // In a group that does not allow switching off, the last toggle on stays on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  // The check mark: enabled exactly while the toggle is on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData&) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
