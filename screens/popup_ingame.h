// PopupIngame: the in-game HUD — the strip of the level's targets (kept by the TargetHud on
// the same screen, which the win rule drives) and two ways out of the level: Back gives up
// and restarts it, Skip moves on to the next level for a rewarded video ("ingame_skip").
// Both log the level's end: Back as lost, Skip as won, each naming the level left.
//
// Authored fields: the popup's own (AnimationPopup) and "btnSkip", "btnBack", "targetHud".
// Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/level/frame_target.h"
#include "game/level/target_hud.h"
#include "screens/animation_popup.h"

namespace game {

class PopupIngame : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupIngame";
  std::string_view TypeName() const override { return kTypeName; }

  // The HUD of the run, or null. Valid until the frame ends.
  static PopupIngame* instance();

  engine::Ref<engine::ui::Button> btnSkip;
  engine::Ref<engine::ui::Button> btnBack;
  engine::Ref<TargetHud> targetHud;

  template <class S>
  static void Fields(S& f) {
    AnimationPopup::Fields(f);
    f("btnSkip", &PopupIngame::btnSkip)("btnBack", &PopupIngame::btnBack)("targetHud",
                                                                          &PopupIngame::targetHud);
  }

  // The target frames (the TargetHud's); empty without one.
  const std::vector<engine::Ref<FrameTarget>>& frameTargets() const;

  // "skip_click", then the rewarded video; only a completed video skips (OnSkipRewarded).
  void OnSkipClick();
  // "undo_click"; the same level loaded again under the menu; "level_end" lost.
  void OnBackClick();

  // The target operations of the win rule, through the TargetHud.
  void SetTarget();
  void SetTargetCompleted(int index);
  void SetTargetUnlock(int index);
  void SetCompleted();
  void RefreshView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The video was watched: "skip_get", both counters advanced, the next level loaded under
  // the menu, "level_end" won naming the skipped level. Once per showing of the HUD, and
  // not for a level that was won meanwhile (the win has advanced the counters already).
  void OnSkipRewarded();
  bool LevelStillPlaying() const;

  bool skipped_ = false;
  static inline engine::Ref<PopupIngame> instance_;
};

}  // namespace game
