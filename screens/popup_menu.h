// PopupMenu: the screen over every freshly loaded level — "Level N", the five-step strip of
// the current round of levels, and the ways on: Play (after the "home_play" interstitial
// when the game config asks for it), the settings screen and the shop. While it is up the
// bow is inert.
//
// Authored fields: the popup's own (AnimationPopup) and "btnPlay", "btnSetting", "btnShop",
// "txtLevel", "progressFill", "ListProgress" (five step images), "progressCompleted",
// "progressPlaying", "progressInCompleted" (the step sprites). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/animation_popup.h"

namespace game {

class PopupMenu : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupMenu";
  std::string_view TypeName() const override { return kTypeName; }

  // Steps in the progress strip: one round of levels.
  static constexpr int kSteps = 5;

  // The menu of the run, or null. Valid until the frame ends.
  static PopupMenu* instance();

  engine::Ref<engine::ui::Button> btnPlay;
  engine::Ref<engine::ui::Button> btnSetting;
  engine::Ref<engine::ui::Button> btnShop;
  engine::Ref<engine::ui::Text> txtLevel;
  engine::Ref<engine::ui::Image> progressFill;
  std::vector<engine::Ref<engine::ui::Image>> ListProgress;
  std::string progressCompleted;
  std::string progressPlaying;
  std::string progressInCompleted;

  template <class S>
  static void Fields(S& f) {
    AnimationPopup::Fields(f);
    f("btnPlay", &PopupMenu::btnPlay)("btnSetting", &PopupMenu::btnSetting)(
        "btnShop", &PopupMenu::btnShop)("txtLevel", &PopupMenu::txtLevel)(
        "progressFill", &PopupMenu::progressFill)("ListProgress", &PopupMenu::ListProgress)(
        "progressCompleted", &PopupMenu::progressCompleted)(
        "progressPlaying", &PopupMenu::progressPlaying)("progressInCompleted",
                                                        &PopupMenu::progressInCompleted);
  }

  // Starts the level, after the "home_play" interstitial when GameData's inter_home. Only
  // the first press per showing counts: a second tap while the ad is up or before the menu
  // goes does nothing.
  void PlayClick();
  // "level_start" through the game controller: CountLevel, "level_<SelectedLevel>", easy.
  void LogLevelStart();
  void ShowPopupSetting();
  void ShowPopupShop();
  // "Level <CountLevel>" and the strip: the steps before the current one completed, the
  // current one playing, the rest not yet played; the fill reaching the current step.
  void RefreshLevelView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // What Play leads to once the interstitial (if any) is over.
  void StartLevel();

  bool playPressed_ = false;
  static inline engine::Ref<PopupMenu> instance_;
};

}  // namespace game
