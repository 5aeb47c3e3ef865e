// PopupWin: the win screen. It pays the level's cash through a coin stream — a plain claim
// or a larger one after a rewarded video — then loads the next level under the menu; while
// a bow is still locked it also moves a bar a quarter of the way towards a randomly chosen
// locked bow on every win, and a full bar opens a panel that gives that bow for a video.
//
// The screen pays once: from the moment a claim starts, the claim, video-claim and percent
// buttons stay off until NextLevel. A stored progress of 1 or more counts as full. Every
// wait counts real seconds. Authored fields: the AnimationPopup ones, "objProgressSkin",
// "progressFill", "btnPercent", "btnClaim", "btnVideoClaim", "popupNewSkin", "icNewSkin",
// "btnGetNewSkin", "btnNoThanks", "cashRewardClaim", "cashRewardVideoClaim",
// "containerCollapNative", "nativeCollap". "nativeCollap" holds the collapsible native ad's
// panel (the toolkit's ready-made one, added on waking when the template has none): shown
// with the screen, it draws the ad at the bottom and holds the banner back. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/animation_popup.h"
#include "screens/bow_choice.h"
#include "screens/cash_reward.h"

namespace game {

class PopupWin : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupWin";
  std::string_view TypeName() const override { return kTypeName; }

  // Progress added by each win; the bar is full on every fourth.
  static constexpr float kProgressStep = 0.25f;
  static constexpr float kSlideWait = 0.2f;     // real seconds before the bar slides
  static constexpr float kSlideSeconds = 0.3f;  // real seconds of the slide
  static constexpr float kNoThanksDelay = 3.f;  // real seconds before "No thanks" shows

  static constexpr const char* kPlacementVideoClaim = "win_claim_x5_reward";
  static constexpr const char* kPlacementPercent = "win_update_skin_progress_percent";
  static constexpr const char* kPlacementNewSkin = "win_get_new_skin";

  engine::Ref<engine::GameObject> objProgressSkin;
  engine::Ref<engine::ui::Image> progressFill;
  engine::Ref<engine::ui::Button> btnPercent;
  engine::Ref<engine::ui::Button> btnClaim;
  engine::Ref<engine::ui::Button> btnVideoClaim;
  engine::Ref<engine::GameObject> popupNewSkin;
  engine::Ref<engine::ui::Image> icNewSkin;
  engine::Ref<engine::ui::Button> btnGetNewSkin;
  engine::Ref<engine::ui::Button> btnNoThanks;
  engine::Ref<CashReward> cashRewardClaim;
  engine::Ref<CashReward> cashRewardVideoClaim;
  engine::Ref<engine::GameObject> containerCollapNative;
  engine::Ref<engine::GameObject> nativeCollap;

  template <class S>
  static void Fields(S& f) {
    f.template Base<AnimationPopup>();
    f("objProgressSkin", &PopupWin::objProgressSkin)("progressFill", &PopupWin::progressFill)(
        "btnPercent", &PopupWin::btnPercent)("btnClaim", &PopupWin::btnClaim)(
        "btnVideoClaim", &PopupWin::btnVideoClaim)("popupNewSkin", &PopupWin::popupNewSkin)(
        "icNewSkin", &PopupWin::icNewSkin)("btnGetNewSkin", &PopupWin::btnGetNewSkin)(
        "btnNoThanks", &PopupWin::btnNoThanks)("cashRewardClaim", &PopupWin::cashRewardClaim)(
        "cashRewardVideoClaim", &PopupWin::cashRewardVideoClaim)(
        "containerCollapNative", &PopupWin::containerCollapNative)("nativeCollap",
                                                                   &PopupWin::nativeCollap);
  }

  // Kills the bar's tween, shows the pre-win progress, buttons off, then slides the bar to
  // the stored progress over `seconds` (real); at the end buttons on and, on a full bar,
  // the new-skin panel.
  void DoSlideProgressFill(float seconds);
  void ShowPopupNewSkin();
  void ClosePopupNewSkin();
  // Claim, percent and video claim interactive or not; never back on once a claim started.
  void ButtonStates(bool interactable);
  // The stored level's scene loads in the background under the menu.
  void NextLevel();

  // The buttons' actions.
  void OnClaimClick();
  void OnVideoClaimClick();
  void OnPercentClick();
  void OnGetNewSkinClick();

  // The locked bow chosen for this showing, and the progress before this win's step.
  BowPick bowInfor() const { return bowInfor_; }
  float currentProgress() const { return currentProgress_; }
  bool isClaiming() const { return claiming_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartClaim(CashReward* stream);
  static std::string LevelParam();

  float currentProgress_ = 0;
  BowPick bowInfor_;
  bool claiming_ = false;
};

}  // namespace game
