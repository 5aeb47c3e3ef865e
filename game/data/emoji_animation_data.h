// EmojiAnimationData: what one emoji makes characters do — the single-hit state, the couple
// states by role, the bystanders' reaction and emoji, meeting distances and the effect switch.
// Records are shared by reference: two characters carry "the same emoji" for pairing only
// when they hold the very same record.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/fields.h"
#include "game/data/emoji_types.h"

namespace game {

struct EmojiAnimationData {
  EmojiName emojiName = EmojiName::Love;
  EmojiAction emojiAction = EmojiAction::LoveIdle;
  // By role: 0 the ordinary role; Hungry: 1 the character hit last, 0 its partner; Clown: 0
  // the thrower, 1 the character struck.
  std::vector<EmojiCouple> emojiCouples;
  EmojiOtherReaction emojiOtherReaction = EmojiOtherReaction::VomitPuke;
  EmojiName emojiOtherName = EmojiName::Love;
  float _distanceCenter = 0.2f;  // walkers stop within twice this of the meeting point
  float _otherDistance = 0;      // non-zero: bystanders walk towards the couple first
  bool isPlayingOtherVfxCouple = true;

  // A fresh record with the defaults above: never the same record as an authored one.
  static std::shared_ptr<EmojiAnimationData> Blank() {
    return std::make_shared<EmojiAnimationData>();
  }

  template <class S>
  static void Fields(S& f) {
    f("emojiName", &EmojiAnimationData::emojiName)("emojiAction", &EmojiAnimationData::emojiAction)(
        "emojiCouples", &EmojiAnimationData::emojiCouples)("emojiOtherReaction",
                                                           &EmojiAnimationData::emojiOtherReaction)(
        "emojiOtherName", &EmojiAnimationData::emojiOtherName)(
        "_distanceCenter", &EmojiAnimationData::_distanceCenter)(
        "_otherDistance", &EmojiAnimationData::_otherDistance)(
        "isPlayingOtherVfxCouple", &EmojiAnimationData::isPlayingOtherVfxCouple);
  }
};

using EmojiRecord = std::shared_ptr<EmojiAnimationData>;

}  // namespace game

namespace engine {

// A shared record in files is written out in full; each list entry becomes its own record.
template <>
struct FieldCodec<game::EmojiRecord> {
  static void Read(game::EmojiRecord& out, const Json& j, const ReadContext& ctx) {
    auto record = std::make_shared<game::EmojiAnimationData>();
    FieldSet<game::EmojiAnimationData>::Get().Read(*record, j, ctx);
    out = std::move(record);
  }
  static Json Write(const game::EmojiRecord& v, const WriteContext& ctx) {
    return v ? FieldSet<game::EmojiAnimationData>::Get().Write(*v, ctx) : Json(nullptr);
  }
};

}  // namespace engine
