// TargetHud: the in-game HUD's strip of target frames and its skip and back buttons, as the
// win rule drives them. Frame i shows target i of the current level; only the frame of the
// target that can be completed now is unlocked. Showing the HUD (switching its object on)
// lays the strip out for the current level and makes both buttons interactive again. Each
// card shows what the target wants (its icon) and who (the characters' portraits).
//
// The HUD holds at least as many frames as the largest level has targets; an index without a
// frame is logged and ignored. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/level/frame_target.h"

namespace game {

class TargetHud : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "TargetHud"; }

  std::vector<engine::Ref<FrameTarget>> frameTargets;
  engine::Ref<engine::ui::Button> btnSkip;
  engine::Ref<engine::ui::Button> btnBack;

  template <class S>
  static void Fields(S& f) {
    f("frameTargets", &TargetHud::frameTargets)("btnSkip", &TargetHud::btnSkip)(
        "btnBack", &TargetHud::btnBack);
  }

  // Every frame hidden, ticked off and locked; then one frame per target of the current
  // level, showing its icon at the sprite's own size, the first one unlocked.
  void SetTarget();
  void SetTargetCompleted(int index);
  void SetTargetUnlock(int index);
  // A hit that does not serve target `index`: its card shakes.
  void ShakeTarget(int index);
  // The level is won: skip and back can no longer be pressed.
  void SetCompleted();

 protected:
  void OnEnable() override;

 private:
  FrameTarget* Frame(int index, std::string_view what) const;
};

}  // namespace game
