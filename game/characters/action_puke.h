// ActionPuke: on a character's own object; relays the "ActionVomitPuke" animation event of
// that object's animator to the character's PlayActionVomit. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

class ActionPuke : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ActionPuke"; }

  void ActionVomitPuke();

 protected:
  void Awake() override;
};

}  // namespace game
