// LevelLoader: one per level scene — the emojis the level offers, its targets in the order
// they must be completed and its characters — and the win rule. Each time a character
// settles into an emoji, ChecKWin is asked whether that completes the one target that can be
// completed now; completing the last target wins the level once: the stored level advances,
// and after GameData's delayShowWin (game seconds) the level end is logged and the win
// screen opens.
//
// The level's characters reach it as their CharacterLevel. The most recently created loader
// is the instance. Authored fields: "levelEmojisSetup",
// "levelCharacterEmojiTarget" (at least one target), "characterControllers" (every
// character of the level; Ref() fills it from the scene). Main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/characters/character_arrow_controller.h"
#include "game/characters/character_level.h"
#include "game/data/emoji_animation_data.h"
#include "game/data/emoji_types.h"
#include "game/data/level_character_emoji_target.h"

namespace game {

class TargetHud;

// A character that showed a target's emoji at the moment the target was completed.
struct TargetWitness {
  engine::Ref<engine::GameObject> character;
  CharacterType type = CharacterType::char_man_1;
  EmojiRecord record;
  engine::Vector3 feet{0, 0, 0};
};

class LevelLoader : public CharacterLevel {
 public:
  std::string_view TypeName() const override { return "LevelLoader"; }

  // The loader created last, or null once it is gone. Valid until the frame ends.
  static LevelLoader* instance();

  std::vector<EmojiName> levelEmojisSetup;
  std::vector<LevelCharacterEmojiTarget> levelCharacterEmojiTarget;
  std::vector<engine::Ref<CharacterArrowController>> characterControllers;

  // Index of the only target that can be completed now; always equal to countCompleted.
  std::int32_t currentIndexTarget = 0;
  std::int32_t countCompleted = 0;
  // Set once the level is won; no hit counts afterwards.
  bool isCompleted = false;
  // The character hit most recently (a new hit breaks up its pending couple).
  engine::Ref<CharacterArrowController> lastCharacterArrowController;

  template <class S>
  static void Fields(S& f) {
    f("levelEmojisSetup", &LevelLoader::levelEmojisSetup)("levelCharacterEmojiTarget",
                                                          &LevelLoader::levelCharacterEmojiTarget)(
        "characterControllers", &LevelLoader::characterControllers);
  }

  // The partner of a newly hit `character`: the first other character, in list order, that
  // holds the very same record. None when `character` is pairing or nobody matches.
  CharacterArrowController* GetCharacterSameEmoji(const CharacterArrowController& character,
                                                  const EmojiRecord& record) const override;
  // Every character not holding `record` reacts as a bystander of the couple at `meetPoint`.
  void OtherCharacterReactionEmoji(const EmojiRecord& record,
                                   engine::Transform& meetPoint) override;
  // Every character that is not pairing drops its emoji and walks on.
  void OtherCharacterReactionMove() override;
  CharacterArrowController* LastHitCharacter() const override {
    return lastCharacterArrowController.get();
  }
  void SetLastHitCharacter(CharacterArrowController& character) override {
    lastCharacterArrowController = character;
  }
  // A hit with another emoji than the current target's, or on a character it does not list,
  // shakes the target's HUD card.
  void CharacterHit(const CharacterArrowController& character, const EmojiRecord& record) override;
  // The markers over the characters the current target lists, none once the level is won.
  void ShowTargetMarkers();

  // The win rule: `characterTypes` (one for a single hit, both partners for a couple) now
  // show `emojiName`.
  void ChecKWin(EmojiName emojiName, const std::vector<CharacterType>& characterTypes) override;
  // Each of the first a.size() entries of `b` is contained in `a` (false when `b` is shorter).
  static bool IsContainerList(const std::vector<CharacterType>& a,
                              const std::vector<CharacterType>& b);
  // isCompleted ← every target completed; returns it.
  bool IsWin();
  // The end of a won level: with GameData's inter_win, the interstitial "level_complete"
  // first (LevelInterstitial), then the level end is logged and the win screen opens, once.
  void DelayShowWin();

  // For each completed target, in order: every character that showed its emoji when it was
  // completed (what a check of the win rule compares against).
  const std::vector<std::vector<TargetWitness>>& completions() const { return completions_; }

  // Fills characterControllers with every character of this loader's scene. An authoring
  // action: the running game never calls it.
  void Ref();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // What follows the interstitial (or its absence) at the end of a won level.
  void FinishWonLevel();
  TargetHud* Hud() const;

  // The level number that was won, taken before the stored level advanced (and maybe
  // wrapped), so the level end names the level just played.
  int wonLevel_ = 0;
  bool winFinished_ = false;
  std::vector<std::vector<TargetWitness>> completions_;

  static inline engine::Ref<LevelLoader> instance_;
};

}  // namespace game
