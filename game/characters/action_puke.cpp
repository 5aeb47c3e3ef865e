/*
 * Registers a handler for the animation event on Awake and passes each event on, doing nothing
 * when the object has no character controller.
 */
#include "game/characters/action_puke.h"

#include "engine/animation/animator.h"
#include "game/characters/character_arrow_controller.h"

namespace game {

void ActionPuke::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) {
    // Without an animator on this object, the controller's animatorChar supplies the event.
    if (CharacterArrowController* c = GetComponent<CharacterArrowController>()) {
      animator = c->animatorChar.get();
    }
  }
  if (animator) animator->RegisterEvent(*this, "ActionVomitPuke", [this] { ActionVomitPuke(); });
}

void ActionPuke::ActionVomitPuke() {
  if (CharacterArrowController* c = GetComponent<CharacterArrowController>()) c->PlayActionVomit();
}

}  // namespace game
