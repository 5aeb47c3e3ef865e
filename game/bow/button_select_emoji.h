// ButtonSelectEmoji: one emoji button of the persistent game screens. Clicking it gives the
// bow its record (the button's record is assigned by GameController::ConfigButtonData, and
// every arrow shot from the button carries that very record). Lives on the Button's object,
// added after the Button: the click is bound when this component is created. The button whose
// record the bow carries shows it: its selectedMark is on and it stands kSelectedScale larger.
// Authored fields: "selectedMark". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/emoji_animation_data.h"

namespace game {

class ButtonSelectEmoji : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ButtonSelectEmoji"; }

  static constexpr float kSelectedScale = 1.12f;

  EmojiRecord emojiAnimationData;
  // Shown while the bow carries this button's record.
  engine::Ref<engine::GameObject> selectedMark;

  template <class S>
  static void Fields(S& f) {
    f("selectedMark", &ButtonSelectEmoji::selectedMark);
  }

  // The bow of the level, if there is one, takes this button's record.
  void ActionChooseEmoji();
  // The bow carries this button's record now.
  bool selected() const;

 protected:
  void Awake() override;
  void OnEnable() override { ShowSelected(); }
  void LateUpdate() override { ShowSelected(); }
  void OnDestroy() override;

 private:
  void ShowSelected();
  bool shown_ = false;
};

}  // namespace game
