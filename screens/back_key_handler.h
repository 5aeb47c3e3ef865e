// BackKeyHandler: what the platform's back button (Escape on a desktop) does — it closes the
// screen on top, or, in a level, acts as the HUD's Back. It walks "targets" top first and acts
// on the first one that is active: a button is pressed as a tap would press it (so a screen
// closes the way its own close button closes it, and a Back that may not be pressed now,
// after a win, does nothing), a screen placeholder or a screen is asked to hide. While the
// connectivity gate covers the game the key does nothing: what lies under the gate stays.
//
// Authored field: "targets" (objects, top first). Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class BackKeyHandler : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BackKeyHandler";
  std::string_view TypeName() const override { return kTypeName; }

  std::vector<engine::Ref<engine::GameObject>> targets;

  template <class S>
  static void Fields(S& f) {
    f("targets", &BackKeyHandler::targets);
  }

  // One press of the back button. True when something took it (the gate takes it whole).
  bool HandleBack();

 protected:
  void Update() override;
};

}  // namespace game
