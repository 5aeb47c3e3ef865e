// FirstShotHint: the one-time "drag to aim, release to shoot" hint of the game's first level.
// While the HUD is up on level 1 (UserData's SelectedLevel) on the player's first time
// through the game (CountLevel 1), the hint shows until the bow looses its first arrow; after
// that it stays away for the rest of the level.
//
// Lives on the HUD. Authored fields: "hint" (the hint's object). Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class FirstShotHint : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FirstShotHint";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::GameObject> hint;

  template <class S>
  static void Fields(S& f) {
    f("hint", &FirstShotHint::hint);
  }

  // The level on the screen is one the hint is for, and no arrow has been loosed in it.
  static bool Wanted();

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void OnDisable() override;

 private:
  void Refresh();
};

}  // namespace game
