// CharacterEvent: sits on a character's model (a child of the character) next to its
// Animator, and relays the model's animation events to the character's controller one to
// one: the couple effect switches, the end of the puke and the clown's throw.
// Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CharacterArrowController;

class CharacterEvent : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "CharacterEvent"; }

  // The controller of the parent object, taken when this is created.
  CharacterArrowController* controller() const { return controller_.get(); }

  void PlayActionLove();
  void PlayActionFight();
  void PlayActionVomit();
  void PlayActionSad();
  void PlayActionDevilRitual();
  void PlayActionCoolDance();
  void PlayActionScareFall();
  void PlayActionAngleLight();
  void PlayActionDevilRise();
  void StopActionVomit();
  void PlayClownThrowObjectMoveInParabola();

 protected:
  void Awake() override;

 private:
  engine::Ref<CharacterArrowController> controller_;
};

}  // namespace game
