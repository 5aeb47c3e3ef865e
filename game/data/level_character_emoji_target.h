// One target of a level: the emoji that completes it and the characters that must show it
// together (one type for a single hit, two for a couple), with the HUD's icon.
#pragma once

#include <string>
#include <vector>

#include "game/data/emoji_types.h"

namespace game {

struct LevelCharacterEmojiTarget {
  std::string iconTarget;  // sprite name
  EmojiName emojiName = EmojiName::Love;
  std::vector<CharacterType> characterTypes;

  template <class S>
  static void Fields(S& f) {
    f("iconTarget", &LevelCharacterEmojiTarget::iconTarget)("emojiName",
                                                            &LevelCharacterEmojiTarget::emojiName)(
        "characterTypes", &LevelCharacterEmojiTarget::characterTypes);
  }
};

}  // namespace game
