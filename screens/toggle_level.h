// ToggleLevel: a level pick of the debug screen — a toggle whose highlight ("BackGround") is
// shown exactly while it is on; turned on, it writes its label ("txtToggle", the level's
// number) into the debug screen's level field ("inputField", optional).
//
// Authored fields: "toggle", "BackGround", "txtToggle", "inputField". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

class ToggleLevel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ToggleLevel";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::GameObject> BackGround;
  engine::Ref<engine::ui::Text> txtToggle;
  engine::Ref<engine::ui::InputField> inputField;

  template <class S>
  static void Fields(S& f) {
    f("toggle", &ToggleLevel::toggle)("BackGround", &ToggleLevel::BackGround)(
        "txtToggle", &ToggleLevel::txtToggle)("inputField", &ToggleLevel::inputField);
  }

  void OnValueChanged(bool isOn);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
