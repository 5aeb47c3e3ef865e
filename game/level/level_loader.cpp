/*
 * Runs one level's progress, from arrow hits to the win screen. ChecKWin compares what the
 * characters show with the target at currentIndexTarget, records the witnesses and moves the index
 * on; the HUD cards and the markers over the characters follow that index. The last target sets
 * isCompleted, advances the stored level and schedules DelayShowWin, which reaches FinishWonLevel
 * directly or through the interstitial. The remaining methods search the same character list for
 * partners and bystanders.
 */
#include "game/level/level_loader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/characters/character_arrow_controller.h"
#include "game/config/game_data.h"
#include "game/level/game_controller.h"
#include "game/level/level_interstitial.h"
#include "game/level/target_hud.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/level_tracking_names.h"
#include "toolkit/common/saturating_add.h"

namespace game {

LevelLoader* LevelLoader::instance() {
  return instance_.get();
}

void LevelLoader::Awake() {
  instance_ = this;
  BecomeCurrent(*this);
}

void LevelLoader::Start() {
  ShowTargetMarkers();
}

// Picks the current target, or null once the level is won or the index is out of range, then sets
// the marker of each living character on or off. Because unwanted markers are switched off in the
// same pass, calling it after the index moves is enough to clear those of the previous target.
void LevelLoader::ShowTargetMarkers() {
  const LevelCharacterEmojiTarget* target =
      !isCompleted && currentIndexTarget >= 0 &&
              currentIndexTarget < static_cast<std::int32_t>(levelCharacterEmojiTarget.size())
          ? &levelCharacterEmojiTarget[static_cast<std::size_t>(currentIndexTarget)]
          : nullptr;
  for (const auto& ref : characterControllers) {
    CharacterArrowController* c = ref.get();
    if (!c) continue;
    const bool wanted =
        target && std::find(target->characterTypes.begin(), target->characterTypes.end(),
                            c->characterType) != target->characterTypes.end();
    c->SetTargetMarker(wanted);
  }
}

void LevelLoader::CharacterHit(const CharacterArrowController& character,
                               const EmojiRecord& record) {
  if (isCompleted || !record || currentIndexTarget < 0 ||
      currentIndexTarget >= static_cast<std::int32_t>(levelCharacterEmojiTarget.size())) {
    return;
  }
  const LevelCharacterEmojiTarget& target =
      levelCharacterEmojiTarget[static_cast<std::size_t>(currentIndexTarget)];
  const bool listed = std::find(target.characterTypes.begin(), target.characterTypes.end(),
                                character.characterType) != target.characterTypes.end();
  // Both parts must hold: the right emoji on an unlisted character still shakes the card, and so
  // does a wrong emoji on a listed one.
  if (record->emojiName == target.emojiName && listed) return;
  if (TargetHud* hud = Hud()) hud->ShakeTarget(currentIndexTarget);
}

void LevelLoader::OnDestroy() {
  // Another loader may have become the instance in its Awake before this one is destroyed;
  // clearing without the id test would then drop the newer loader.
  if (instance_.id() == id()) instance_.Reset();
  Leave(*this);
}

CharacterArrowController* LevelLoader::GetCharacterSameEmoji(
    const CharacterArrowController& character, const EmojiRecord& record) const {
  // A character already in a couple never looks for another partner; the candidates'
  // own pairing does not matter.
  if (character.isParing || !record) return nullptr;
  for (const auto& ref : characterControllers) {
    CharacterArrowController* other = ref.get();
    if (!other || other == &character) continue;
    // Compares the records themselves, not their emojiName, so two different records with the same
    // name do not make a couple.
    if (other->currentEmojiAnimationData == record) return other;
  }
  return nullptr;
}

void LevelLoader::OtherCharacterReactionEmoji(const EmojiRecord& record,
                                              engine::Transform& meetPoint) {
  // The weak handle is tested again on each round, so if a reaction destroys the meeting point,
  // the characters after it are skipped instead of receiving a dead transform.
  const engine::Ref<engine::Transform> point(meetPoint);
  for (std::size_t i = 0; i < characterControllers.size(); ++i) {
    CharacterArrowController* c = characterControllers[i].get();
    if (!c || c->currentEmojiAnimationData == record || !point) continue;
    c->PlayOtherReaction(record, *point);
  }
}

void LevelLoader::OtherCharacterReactionMove() {
  for (std::size_t i = 0; i < characterControllers.size(); ++i) {
    CharacterArrowController* c = characterControllers[i].get();
    if (c && !c->isParing) c->OtherReactionMove();
  }
}

// The size test comes first because b is indexed up to a.size(). Order does not matter: with a =
// {x, y}, b = {y, x} passes and b = {y} fails on length.
bool LevelLoader::IsContainerList(const std::vector<CharacterType>& a,
                                  const std::vector<CharacterType>& b) {
  if (b.size() < a.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::find(a.begin(), a.end(), b[i]) == a.end()) return false;
  }
  return true;
}

bool LevelLoader::IsWin() {
  // With two targets, a count of 1 gives 1 >= 2, false, and a count of 2 gives true. ChecKWin
  // raises the count before asking, so the answer already includes the target just completed.
  isCompleted = countCompleted >= static_cast<std::int32_t>(levelCharacterEmojiTarget.size());
  return isCompleted;
}

TargetHud* LevelLoader::Hud() const {
  GameController* controller = GameController::instance();
  if (!controller || !controller->popupIngame) return nullptr;
  return controller->popupIngame->GetComponentInChildren<TargetHud>(true);
}

void LevelLoader::ChecKWin(EmojiName emojiName, const std::vector<CharacterType>& characterTypes) {
  if (isCompleted) return;
  if (currentIndexTarget < 0 ||
      currentIndexTarget >= static_cast<std::int32_t>(levelCharacterEmojiTarget.size())) {
    engine::Log::Error(
        "LevelLoader::ChecKWin: target {} does not exist; author at least one target",
        currentIndexTarget);
    return;
  }
  const LevelCharacterEmojiTarget& target = levelCharacterEmojiTarget[currentIndexTarget];
  if (emojiName != target.emojiName) return;
  // Equal sizes make the containment test cover the whole list; otherwise a longer list could pass
  // on its first entries alone.
  if (target.characterTypes.size() != characterTypes.size()) return;
  if (!IsContainerList(target.characterTypes, characterTypes)) return;

  // Taken before the index moves and before anything reacts to the completion, so it holds the
  // characters' positions and emojis at that moment. The reference stays valid because nothing
  // else is appended to completions_ while it is filled.
  std::vector<TargetWitness>& witnesses = completions_.emplace_back();
  for (const auto& ref : characterControllers) {
    const CharacterArrowController* c = ref.get();
    if (!c || !c->currentEmojiAnimationData || c->currentEmojiAnimationData->emojiName != emojiName)
      continue;
    witnesses.push_back({c->gameObject(), c->characterType, c->currentEmojiAnimationData,
                         c->transform().position()});
  }

  TargetHud* hud = Hud();
  if (hud) hud->SetTargetCompleted(currentIndexTarget);
  // The finished card is marked with the old index, the next one unlocked with the new. The two
  // counters must rise together, since the index picks the target and the count decides the win.
  ++currentIndexTarget;
  ++countCompleted;
  if (!IsWin()) {
    if (hud) hud->SetTargetUnlock(currentIndexTarget);
    ShowTargetMarkers();
    return;
  }
  ShowTargetMarkers();

  // Read before the stored level changes: winning level 7 keeps 7 here and asks for 8 to be
  // stored, and the level end is later logged as "level_7".
  wonLevel_ = UserData::SelectedLevel();
  UserData::SetSelectedLevel(KobuToolKit::SaturatingAdd(wonLevel_, 1));
  UserData::IncreaseCountLevel();
  if (hud) hud->SetCompleted();
  Invoke(&LevelLoader::DelayShowWin, GameData::Instance().delayShowWin);
}

void LevelLoader::DelayShowWin() {
  if (!GameData::Instance().inter_win) {
    FinishWonLevel();
    return;
  }
  // The ad may close after this level's scene is gone (a weak handle then reads empty).
  LevelInterstitial::Show("level_complete", [self = engine::Ref<LevelLoader>(this)] {
    if (LevelLoader* level = self.get()) level->FinishWonLevel();
  });
}

void LevelLoader::FinishWonLevel() {
  // One level end and one win screen per won level, however often the ad side answers.
  if (winFinished_) return;
  winFinished_ = true;
  GameController* controller = GameController::instance();
  if (!controller) return;
  controller->LogCustomLevelEnd(KobuToolKit::LevelTrackingResult::win,
                                fmt::format("level_{0}", wonLevel_));
  controller->ShowPopupWin();
}

void LevelLoader::Ref() {
  // Starting from an empty list means that running this again does not enter a character twice.
  characterControllers.clear();
  for (const auto& object : gameObject().scene().objects()) {
    for (CharacterArrowController* c : object->GetComponents<CharacterArrowController>()) {
      characterControllers.emplace_back(c);
    }
  }
}

}  // namespace game
