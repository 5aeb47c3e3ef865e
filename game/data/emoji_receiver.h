// EmojiReceiver: what an arrow hands its emoji to, a component on the object its trigger
// enters (a character of the level implements it). The arrow and the characters know each
// other only through this.
#pragma once

#include "engine/core/component.h"
#include "game/data/emoji_animation_data.h"

namespace game {

class EmojiReceiver : public engine::Behaviour {
 public:
  // An arrow carrying `record` hit this receiver. A null record is ignored.
  virtual void PlayEmoji(const EmojiRecord& record) = 0;
};

}  // namespace game
