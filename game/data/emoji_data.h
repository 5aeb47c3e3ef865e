// EmojiData: the authored emoji records, one per emoji button in button order. One shared
// instance ("EmojiData" in the packaged resources); records are handed out by reference.
#pragma once

#include <vector>

#include "game/data/emoji_animation_data.h"

namespace game {

struct EmojiData {
  static constexpr const char* kAssetName = "EmojiData";
  std::vector<EmojiRecord> emojiAnimationData;

  // The shared instance (empty, and logged, when the asset is missing).
  static EmojiData& Instance();

  template <class S>
  static void Fields(S& f) {
    f("emojiAnimationData", &EmojiData::emojiAnimationData);
  }
};

}  // namespace game
