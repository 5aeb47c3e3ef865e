/*
 * Copies the running game into plain view structs. LookAtGame asks the loader, the bow and the
 * controller for their current instances and passes each one found to the matching See overload; a
 * missing one leaves its optional empty. Characters refer to each other by index, so See for the
 * level also keeps those indices in line with the list it builds. LookAtArrow works apart from the
 * view and judges a single arrow from its present state.
 */
#include "game/level/player_view.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/arrow.h"
#include "game/bow/bow.h"
#include "game/characters/character_arrow_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"

namespace game {
namespace {

int IndexOf(const std::vector<engine::Ref<CharacterArrowController>>& list,
            const CharacterArrowController* c) {
  // Without this test a null c would match the first entry whose character is gone, as both read
  // as null.
  if (!c) return -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == c) return static_cast<int>(i);
  }
  return -1;
}

SeenCharacter See(const CharacterArrowController& c) {
  SeenCharacter seen;
  seen.object = c.gameObject();
  seen.type = c.characterType;
  seen.active = c.gameObject().activeInHierarchy();
  seen.feet = c.transform().position();
  if (const auto* agent = c.GetComponent<engine::NavMeshAgent>()) {
    seen.walking = agent->isActiveAndEnabled();
    seen.velocity = agent->velocity();
    // Asked only of an enabled agent; for the others the distance keeps its default, infinity.
    if (seen.walking) seen.walkLeft = agent->remainingDistance();
  }
  if (const auto* capsule = c.GetComponent<engine::CapsuleCollider>()) {
    seen.bodyCentre = capsule->center.y;
    seen.bodyRadius = capsule->radius;
    // A capsule is never shorter than its two end caps: radius 0.5 with height 0.6 counts as 1.0
    // high.
    seen.bodyHeight = std::max(capsule->height, 2 * capsule->radius);
  }
  seen.emoji = c.currentEmojiAnimationData;
  seen.pairing = c.isParing;
  seen.poseSeconds = c.standingTime;
  if (c.animatorChar) seen.animation = c.animatorChar->currentState();
  return seen;
}

SeenLevel See(const LevelLoader& level) {
  SeenLevel seen;
  seen.targets = level.levelCharacterEmojiTarget;
  seen.currentTarget = level.currentIndexTarget;
  seen.targetsDone = level.countCompleted;
  seen.won = level.isCompleted;
  for (const auto& witnesses : level.completions()) {
    auto& showing = seen.completions.emplace_back();
    for (const TargetWitness& w : witnesses)
      showing.push_back({w.character, w.type, w.record, w.feet});
  }
  const auto& list = level.characterControllers;
  for (const auto& ref : list) {
    if (const CharacterArrowController* c = ref.get()) {
      seen.characters.push_back(See(*c));
      // This is a position in the loader's list, which equals the position in seen.characters only
      // while no entry is gone; the step below translates it otherwise.
      seen.characters.back().partner = IndexOf(list, c->characterOtherSameEmoji.get());
    }
  }
  // Indices above count the list's entries; drop the gaps of characters that are gone.
  if (seen.characters.size() != list.size()) {
    // Maps old positions to new ones. For the list {A, gone, C} it becomes {0, -1, 1}, so A's
    // partner C moves from 2 to 1, the place C has in seen.characters.
    std::vector<int> compact(list.size(), -1);
    int next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]) compact[i] = next++;
    }
    for (SeenCharacter& c : seen.characters) {
      if (c.partner >= 0) c.partner = compact[static_cast<std::size_t>(c.partner)];
    }
    // The last hit is looked up in the full list first and then mapped the same way; -1 must be
    // kept out of the lookup, as it would index outside the vector.
    const int last = IndexOf(list, level.lastCharacterArrowController.get());
    seen.lastHit = last >= 0 ? compact[static_cast<std::size_t>(last)] : -1;
  } else {
    seen.lastHit = IndexOf(list, level.lastCharacterArrowController.get());
  }
  return seen;
}

SeenBow See(const Bow& bow) {
  SeenBow seen;
  // The bow's own camera wins; the main camera stands in when the bow has none.
  seen.camera = bow._camera.get() ? bow._camera.get() : engine::Camera::main();
  if (bow.RopeTransform) seen.rope = bow.RopeTransform->position();
  if (bow.directionTransform) seen.aimPoint = bow.directionTransform->position();
  seen.arrowSpeed = bow.ArrowSpeed;
  const Arrow* arrow = bow.CurrentArrow.get();
  // With no arrow on the string, or an arrow without a body, the arrow is taken to fall.
  seen.arrowFalls = !arrow || !arrow->rb || arrow->rb->useGravity;
  // Half the trigger's width, on its corner.
  if (const engine::BoxCollider* box = arrow ? arrow->boxCollider.get() : nullptr) {
    // Uses the wider of the two sides, and the root of 2 below turns half a side into half a
    // diagonal. A 0.3 by 0.2 box at flight scale 1 gives 0.15 and a reach of about 0.21. Without a
    // box the default reach stays.
    const float half = std::max(box->size.x, box->size.y) * Arrow::kFlightScale / 2;
    seen.arrowReach = half * std::sqrt(2.f);
  }
  seen.arrowLifetime = Arrow::kLifetime;
  if (arrow) seen.nockedArrow = arrow->gameObject();
  seen.armed = bow.currentEmojiAnimationData;
  seen.sensitivity = bow.sensitivity;
  seen.minVerticalAngle = bow._minVerticalAngle;
  seen.maxVerticalAngle = bow._maxVerticalAngle;
  seen.verticalTurn = bow.currentVerticalRotation;
  return seen;
}

SeenShell See(const GameController& controller) {
  const auto up = [](const engine::Ref<engine::GameObject>& screen) {
    return screen && screen->activeInHierarchy();
  };
  SeenShell seen;
  seen.menuUp = up(controller.popupMenu);
  seen.hudUp = up(controller.popupIngame);
  seen.winUp = up(controller.popupWin);
  seen.bowTakesInput = controller.clickArrow;
  if (engine::GameObject* play = engine::ui::FindByPath(kMenuPlayButtonPath)) {
    seen.playButton = *play;
  }
  for (const auto& button : controller.buttonSelectEmojis) {
    // Hidden buttons are left out, so an index into emojiButtons counts visible buttons and can
    // differ from the one in buttonSelectEmojis.
    if (button && button->gameObject().activeInHierarchy()) {
      seen.emojiButtons.push_back({button->gameObject(), button->emojiAnimationData});
    }
  }
  return seen;
}

}  // namespace

const SeenCharacter* SeenLevel::Find(const engine::Ref<engine::GameObject>& object) const {
  if (!object) return nullptr;
  for (const SeenCharacter& c : characters) {
    if (c.object == object) return &c;
  }
  return nullptr;
}

const SeenCharacter* SeenLevel::PartnerOf(const SeenCharacter& c) const {
  if (c.partner < 0 || c.partner >= static_cast<int>(characters.size())) return nullptr;
  // Points into this level's own vector, so it must not be kept after the view is gone or its
  // characters change.
  return &characters[static_cast<std::size_t>(c.partner)];
}

PlayerView LookAtGame() {
  PlayerView view;
  if (const LevelLoader* level = LevelLoader::instance()) view.level = See(*level);
  if (const Bow* bow = Bow::instance()) view.bow = See(*bow);
  if (const GameController* controller = GameController::instance()) view.shell = See(*controller);
  return view;
}

ArrowFate LookAtArrow(const engine::Ref<engine::GameObject>& arrow) {
  const engine::GameObject* object = arrow.get();
  const Arrow* shot = object ? object->GetComponent<Arrow>() : nullptr;
  if (!shot) return ArrowFate::Gone;
  // Tested before the trigger, so an arrow that is stuck or switched off counts as stopped even if
  // its trigger is off as well.
  if (!object->activeSelf() || shot->stuck()) return ArrowFate::StoppedByScenery;
  // A hit switches the trigger off, so the arrow touches nobody else.
  if (shot->boxCollider && !shot->boxCollider->enabled()) return ArrowFate::HitCharacter;
  return ArrowFate::Flying;
}

}  // namespace game
