// FrameTarget: one HUD frame of a level target — the target's picture, a tick shown once it is
// completed and a lock shown while it is not yet the target that can be completed.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class FrameTarget : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FrameTarget"; }

  engine::Ref<engine::ui::Image> imgTarget;
  engine::Ref<engine::GameObject> objCompleted;
  engine::Ref<engine::GameObject> objLock;

  template <class S>
  static void Fields(S& f) {
    f("imgTarget", &FrameTarget::imgTarget)("objCompleted", &FrameTarget::objCompleted)(
        "objLock", &FrameTarget::objLock);
  }

  // Tick on, lock off.
  void SetCompleted();
  // Tick off.
  void RefreshView();
  void SetLock();
  void SetUnLock();
};

}  // namespace game
