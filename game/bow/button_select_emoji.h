// ButtonSelectEmoji: one emoji button of the persistent game screens. Clicking it gives the
// bow its record (the button's record is assigned by GameController::ConfigButtonData, and
// every arrow shot from the button carries that very record). Lives on the Button's object,
// added after the Button: the click is bound when this component is created.
// Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "game/data/emoji_animation_data.h"

namespace game {

class ButtonSelectEmoji : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ButtonSelectEmoji"; }

  EmojiRecord emojiAnimationData;

  // The bow of the level, if there is one, takes this button's record.
  void ActionChooseEmoji();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
