// ArrowEmoji: marks one emoji model inside the arrow; the arrow shows the models whose emoji
// is the one it carries and hides the rest.
#pragma once

#include "engine/core/component.h"
#include "game/data/emoji_types.h"

namespace game {

class ArrowEmoji : public engine::Behaviour {
 public:
  EmojiName emojiName = EmojiName::Love;
  template <class S>
  static void Fields(S& f) {
    f("emojiName", &ArrowEmoji::emojiName);
  }
};

}  // namespace game
