// CharacterLevel: what a character asks of the level it plays in — who its partner is, the
// bystanders' reactions to a couple, the reset after one, the win check and the memory of the
// character hit last. The level (LevelLoader) implements it, so the characters never know the
// level's own type; the level made last is the current one.
//
// Main thread only; pointers returned are valid until the frame ends.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/data/emoji_animation_data.h"
#include "game/data/emoji_types.h"

namespace game {

class CharacterArrowController;

class CharacterLevel : public engine::Behaviour {
 public:
  // The level made last, or null once it is gone.
  static CharacterLevel* current();

  // The partner of a newly hit `character`: the first other character, in the level's
  // order, that holds the very same record. None when `character` is pairing or nobody
  // matches.
  virtual CharacterArrowController* GetCharacterSameEmoji(const CharacterArrowController& character,
                                                          const EmojiRecord& record) const = 0;
  // Every character not holding `record` reacts as a bystander of the couple at `meetPoint`.
  virtual void OtherCharacterReactionEmoji(const EmojiRecord& record,
                                           engine::Transform& meetPoint) = 0;
  // Every character that is not pairing drops its emoji and walks on.
  virtual void OtherCharacterReactionMove() = 0;
  // The win rule: `characterTypes` (one for a single hit, both partners for a couple) now
  // show `emojiName`.
  virtual void ChecKWin(EmojiName emojiName, const std::vector<CharacterType>& characterTypes) = 0;
  // The character hit most recently (a new hit breaks up its pending couple), or null.
  virtual CharacterArrowController* LastHitCharacter() const = 0;
  virtual void SetLastHitCharacter(CharacterArrowController& character) = 0;
  // An arrow has just handed `record` to `character`, before it acts on it (so a level can
  // tell a hit that cannot serve the target it waits for).
  virtual void CharacterHit(const CharacterArrowController& /*character*/,
                            const EmojiRecord& /*record*/) {}

 protected:
  // The implementer calls these when it is made and destroyed.
  static void BecomeCurrent(CharacterLevel& level);
  static void Leave(const CharacterLevel& level);

 private:
  static inline engine::Ref<CharacterLevel> current_;
};

}  // namespace game
