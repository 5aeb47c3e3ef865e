/*
 * Runs the win screen: the claim that leads to the next level, and the progress bar towards a new
 * bow. OnEnable picks a locked bow, stores the advanced progress at once and later slides the bar
 * from the old value to the stored one; a full bar opens the new-bow panel. Both claim buttons end
 * in StartClaim, which plays the coin stream and then calls NextLevel. claiming_ guards that path,
 * keeping the buttons off and ignoring late video rewards. The MREC ad is hidden while the new-bow
 * panel is up and when the screen closes.
 */
#include "screens/popup_win.h"

#include <fmt/format.h>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_objects.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/bow/bow.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "shell/data/bow_data.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "toolkit/ads/native/native_ad_layout.h"
#include "toolkit/ads/native/native_collap_panel.h"
#include "toolkit/analytics/kobu_analytics.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action,
          const void* owner) {
  if (engine::ui::Button* b = button.get()) b->onClick.AddListener(std::move(action), owner);
}

void LogEvent(std::string_view name, const std::string& levelName) {
  if (KobuToolKit::KobuAnalytics* hub = KobuToolKit::KobuAnalytics::Instance()) {
    hub->LogEvent(name, KobuToolKit::StringParams{{"level_name", levelName}});
  }
}

}  // namespace

void PopupWin::Awake() {
  AnimationPopup::Awake();
  // The panel wakes with the screen's nativeCollap, so each showing of the win screen asks
  // the controller for an ad and each closing lets the banner back.
  if (engine::GameObject* holder = nativeCollap.get();
      holder && !holder->GetComponentInChildren<KobuToolKit::NativeCollapPanel>(true)) {
    if (engine::ui::RectTransform* rect = engine::ui::GetRectTransform(*holder)) {
      KobuToolKit::NativeAdLayout::BuildNativeCollapPanel(rect).SetActive(true);
    }
  }
  Bind(
      btnClaim, [this] { OnClaimClick(); }, this);
  Bind(
      btnVideoClaim, [this] { OnVideoClaimClick(); }, this);
  Bind(
      btnPercent, [this] { OnPercentClick(); }, this);
  Bind(
      btnGetNewSkin, [this] { OnGetNewSkinClick(); }, this);
  // Nothing else closes the panel, so "No thanks" does.
  Bind(
      btnNoThanks, [this] { ClosePopupNewSkin(); }, this);
}

void PopupWin::OnDestroy() {
  for (const auto* button :
       {&btnClaim, &btnVideoClaim, &btnPercent, &btnGetNewSkin, &btnNoThanks}) {
    if (engine::ui::Button* b = button->get()) b->onClick.RemoveListener(this);
  }
}

void PopupWin::OnEnable() {
  AnimationPopup::OnEnable();
  // Must come before ButtonStates, which keeps the buttons off while claiming_ is set.
  claiming_ = false;
  ButtonStates(true);
  if (NoluMobileAdImplement* ads = NoluMobileAdImplement::Current()) ads->ShowMrecAds();
  Show(nativeCollap, true);
  if (SoundController* sound = SoundController::instance()) sound->PlaySound(sound->sfx_win);
  if (GameController* controller = GameController::instance()) controller->clickArrow = false;
  if (btnNoThanks) btnNoThanks->gameObject().SetActive(false);
  Show(popupNewSkin, false);

  // Kept for the whole showing, so the bow pictured on the panel is also the one the video
  // unlocks.
  bowInfor_ = IsBowLockedRandomAvailable();
  if (!bowInfor_.found) {
    Show(objProgressSkin, false);
    return;
  }
  Show(objProgressSkin, true);
  // A bar that filled in an earlier showing left this button hidden.
  if (btnPercent) btnPercent->gameObject().SetActive(true);
  // A stored 1 or more is a full bar (a launch that ended during the slide left it there).
  const float stored = UserData::currentNewSkinProgress();
  currentProgress_ = stored >= 1 ? 1.f : stored;
  // The store moves ahead of the bar: from 0.4, the bar starts at 0.4 while the store already
  // holds 0.4 + kProgressStep, which the slide reads as its end. Leaving before the slide
  // therefore loses no progress.
  UserData::SetcurrentNewSkinProgress(stored >= 1 ? 1.f : stored + kProgressStep);
  if (progressFill) progressFill->SetFillAmount(currentProgress_);
  DelayFunction(kSlideWait, [this] { DoSlideProgressFill(kSlideSeconds); });
}

void PopupWin::OnDisable() {
  AnimationPopup::OnDisable();
  Show(nativeCollap, false);
  if (NoluMobileAdImplement* ads = NoluMobileAdImplement::Current()) ads->HideMrecAds();
  // The slide's completion handler uses a bare this, so the tween is stopped when the screen goes
  // off.
  if (progressFill) engine::Tweens::Kill(*progressFill);
}

// claiming_ outranks the argument: a slide that finishes during a claim asks for true, yet the
// buttons stay off.
void PopupWin::ButtonStates(bool interactable) {
  const bool on = interactable && !claiming_;
  for (const auto* button : {&btnClaim, &btnPercent, &btnVideoClaim}) {
    if (engine::ui::Button* b = button->get()) b->SetInteractable(on);
  }
}

// Replaces a running slide and starts from currentProgress_, the value taken in OnEnable. Buttons
// are off until it finishes.
void PopupWin::DoSlideProgressFill(float seconds) {
  engine::ui::Image* bar = progressFill.get();
  if (bar) {
    engine::Tweens::Kill(*bar);
    bar->SetFillAmount(currentProgress_);
  }
  ButtonStates(false);
  const float end = UserData::currentNewSkinProgress();
  auto finish = [this] {
    ButtonStates(true);
    // Below a full bar the slide is only a display, and the buttons coming back is all that
    // happens.
    if (UserData::currentNewSkinProgress() < 1) return;
    if (const BowInfor* bow = BowData::Instance().Find(bowInfor_.id); bow && icNewSkin) {
      icNewSkin->SetSprite(bow->icBow);
      icNewSkin->SetNativeSize();
    }
    if (btnPercent) btnPercent->gameObject().SetActive(false);
    // The full bar is spent as the panel opens, whether or not the player then takes the bow, so
    // the next win starts from 0.
    UserData::SetcurrentNewSkinProgress(0);
    ShowPopupNewSkin();
    DelayFunction(kNoThanksDelay, [this] {
      if (btnNoThanks) btnNoThanks->gameObject().SetActive(true);
    });
  };
  // With no bar to animate, the end steps run at once; otherwise the buttons would stay off and a
  // full bar would never open the panel.
  if (!bar) {
    finish();
    return;
  }
  engine::Ref<engine::ui::Image> ref(bar);
  engine::Tweens::To([ref] { return ref ? ref->fillAmount() : 0.f; },
                     [ref](float v) {
                       if (ref) ref->SetFillAmount(v);
                     },
                     end, seconds)
      .SetTarget(*bar)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete(finish);
}

void PopupWin::ShowPopupNewSkin() {
  Show(popupNewSkin, true);
  if (NoluMobileAdImplement* ads = NoluMobileAdImplement::Current()) ads->HideMrecAds();
}

void PopupWin::ClosePopupNewSkin() {
  Show(popupNewSkin, false);
  // The MREC ad returns only when the native ad container is not showing, so the two are not up
  // together.
  const bool nativeShown = containerCollapNative && containerCollapNative->activeInHierarchy();
  if (!nativeShown) {
    if (NoluMobileAdImplement* ads = NoluMobileAdImplement::Current()) ads->ShowMrecAds();
  }
}

std::string PopupWin::LevelParam() {
  // The win has already advanced the counter, so the level just won is one less: a count of 8
  // gives "level_7".
  return fmt::format("level_{0}", UserData::CountLevel() - 1);
}

void PopupWin::StartClaim(CashReward* stream) {
  claiming_ = true;
  ButtonStates(false);
  engine::Ref<PopupWin> self(*this);
  auto next = [self] {
    if (self) self->NextLevel();
  };
  // A missing stream costs the player the coins but not the way on to the next level.
  if (!stream) {
    engine::Log::Error("PopupWin: no coin stream for the claim; going on without cash");
    next();
    return;
  }
  stream->AnimationCash(next);
}

void PopupWin::OnClaimClick() {
  if (claiming_) return;
  StartClaim(cashRewardClaim.get());
}

void PopupWin::OnVideoClaimClick() {
  if (claiming_) return;
  // Taken at the click and carried into the callback, so both events name the same level even if
  // the counter moves during the video.
  const std::string level = LevelParam();
  LogEvent("win_more_reward_click", level);
  engine::Ref<PopupWin> self(*this);
  NoluMobileAdImplement::RequestRewardedVideo(kPlacementVideoClaim, [self, level] {
    // Checked again because the screen may have gone, or a claim may have started, while the video
    // ran.
    if (!self || self->claiming_) return;
    LogEvent("win_more_reward_get", level);
    self->StartClaim(self->cashRewardVideoClaim.get());
  });
}

void PopupWin::OnPercentClick() {
  if (claiming_) return;
  engine::Ref<PopupWin> self(*this);
  NoluMobileAdImplement::RequestRewardedVideo(kPlacementPercent, [self] {
    if (!self || self->claiming_) return;
    // A stored 1 is what makes the slide run to the end and its finish step open the panel.
    UserData::SetcurrentNewSkinProgress(1);
    self->DoSlideProgressFill(kSlideSeconds);
  });
}

void PopupWin::OnGetNewSkinClick() {
  // Copied at the click: a later showing may pick another bow, but the reward stays the one
  // offered.
  const BowPick pick = bowInfor_;
  engine::Ref<PopupWin> self(*this);
  NoluMobileAdImplement::RequestRewardedVideo(kPlacementNewSkin, [self, pick] {
    if (!pick.found) return;
    UserData::SetBowUnlocked(pick.id);
    UserData::SetSelectedBow(pick.id);
    if (Bow* bow = Bow::instance()) bow->UpdateSkin();
    // Only closing the panel needs the screen; the bow is unlocked, selected and put on even if
    // the screen is gone by then.
    if (self) self->ClosePopupNewSkin();
  });
}

void PopupWin::NextLevel() {
  claiming_ = false;
  LevelFlow::LoadStoredLevel();
}

}  // namespace game
