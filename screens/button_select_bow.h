// ButtonSelectBow: one bow of the shop. It shows the bow's icon, a tick while it is the bow
// in use and a lock while it is not owned; tapping an owned bow selects it (stored, shown
// on the preview and on the level's bow), tapping a locked one says "Bow is locked!". A
// button whose id is not in the catalogue hides itself.
//
// Authored fields: "id" (1-based), "icBow", "objTick", "objLock" (both optional),
// "isUnlocked". Its own Button (on the same object) is bound on creation. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class ButtonSelectBow : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ButtonSelectBow";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr const char* kLockedText = "Bow is locked!";

  // The bow's 1-based id ("id" in files; the object's own id() keeps its name here).
  int bowId = 0;
  engine::Ref<engine::ui::Image> icBow;
  engine::Ref<engine::GameObject> objTick;
  engine::Ref<engine::GameObject> objLock;
  bool isUnlocked = false;

  template <class S>
  static void Fields(S& f) {
    f("id", &ButtonSelectBow::bowId)("icBow", &ButtonSelectBow::icBow)(
        "objTick", &ButtonSelectBow::objTick)("objLock", &ButtonSelectBow::objLock)(
        "isUnlocked", &ButtonSelectBow::isUnlocked);
  }

  void OnClick();
  // This bow becomes the one in use; the preview, the level's bow and the shop's ticks follow.
  void SetSelected();
  void UpdateView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
