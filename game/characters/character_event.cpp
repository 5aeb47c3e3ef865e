/*
 * Hooks a model's animation events to its character's controller. Awake looks up the controller on
 * the parent object, then registers a list of named events with an animator, each bound to one of
 * the relay methods. When an event fires, its relay method passes the call through Forward, which
 * reaches the controller's method of the same name. The controller reference is set only in Awake,
 * so a relay called earlier does nothing.
 */
#include "game/characters/character_event.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/characters/character_arrow_controller.h"

namespace game {

namespace {
template <void (CharacterArrowController::*Op)()>
void Forward(const engine::Ref<CharacterArrowController>& controller) {
  // The reference is tested on every call, so an event arriving with no controller is dropped
  // silently.
  if (CharacterArrowController* c = controller.get()) (c->*Op)();
}
}  // namespace

void CharacterEvent::Awake() {
  if (engine::Transform* parent = transform().parent()) {
    controller_ = parent->gameObject().GetComponent<CharacterArrowController>();
  }
  engine::Animator* animator = GetComponent<engine::Animator>();
  // The controller's animator is only a fallback, which is why the parent lookup has to come
  // first.
  if (!animator && controller_) animator = controller_->animatorChar.get();
  if (!animator) {
    engine::Log::Warning("{}: CharacterEvent has no animator to listen to", gameObject().name);
    return;
  }
  using Op = void (CharacterEvent::*)();
  // The text is the name the animator is given, and the pointer beside it is the method that runs.
  // A new event needs a row here as well as its method.
  const std::pair<const char*, Op> events[] = {
      {"PlayActionLove", &CharacterEvent::PlayActionLove},
      {"PlayActionFight", &CharacterEvent::PlayActionFight},
      {"PlayActionVomit", &CharacterEvent::PlayActionVomit},
      {"PlayActionSad", &CharacterEvent::PlayActionSad},
      {"PlayActionDevilRitual", &CharacterEvent::PlayActionDevilRitual},
      {"PlayActionCoolDance", &CharacterEvent::PlayActionCoolDance},
      {"PlayActionScareFall", &CharacterEvent::PlayActionScareFall},
      {"PlayActionAngleLight", &CharacterEvent::PlayActionAngleLight},
      {"PlayActionDevilRise", &CharacterEvent::PlayActionDevilRise},
      {"StopActionVomit", &CharacterEvent::StopActionVomit},
      {"PlayClownThrowObjectMoveInParabola", &CharacterEvent::PlayClownThrowObjectMoveInParabola},
  };
  for (const auto& [name, op] : events) {
    // The lambda copies the method pointer, since the table is gone once Awake returns.
    animator->RegisterEvent(*this, name, [this, op = op] { (this->*op)(); });
  }
}

void CharacterEvent::PlayActionLove() {
  Forward<&CharacterArrowController::PlayActionLove>(controller_);
}
void CharacterEvent::PlayActionFight() {
  Forward<&CharacterArrowController::PlayActionFight>(controller_);
}
void CharacterEvent::PlayActionVomit() {
  Forward<&CharacterArrowController::PlayActionVomit>(controller_);
}
void CharacterEvent::PlayActionSad() {
  Forward<&CharacterArrowController::PlayActionSad>(controller_);
}
void CharacterEvent::PlayActionDevilRitual() {
  Forward<&CharacterArrowController::PlayActionDevilRitual>(controller_);
}
void CharacterEvent::PlayActionCoolDance() {
  Forward<&CharacterArrowController::PlayActionCoolDance>(controller_);
}
void CharacterEvent::PlayActionScareFall() {
  Forward<&CharacterArrowController::PlayActionScareFall>(controller_);
}
void CharacterEvent::PlayActionAngleLight() {
  Forward<&CharacterArrowController::PlayActionAngleLight>(controller_);
}
void CharacterEvent::PlayActionDevilRise() {
  Forward<&CharacterArrowController::PlayActionDevilRise>(controller_);
}
void CharacterEvent::StopActionVomit() {
  Forward<&CharacterArrowController::StopActionVomit>(controller_);
}
void CharacterEvent::PlayClownThrowObjectMoveInParabola() {
  Forward<&CharacterArrowController::PlayClownThrowObjectMoveInParabola>(controller_);
}

}  // namespace game
