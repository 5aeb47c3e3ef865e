/*
 * Runs the menu over a loaded level: the level label, the progress strip, and the way into play,
 * the settings or the shop. OnEnable redraws the view from the stored level count and turns
 * clickArrow off. Play goes from PlayClick through an optional interstitial to StartLevel, which
 * logs the start, shows the HUD and then hides the menu. The other screens are reached through
 * GameController, so without one those buttons do nothing.
 */
#include "screens/popup_menu.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "game/level/game_controller.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/level_tracking_names.h"

namespace game {
namespace {

void Switch(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

PopupMenu* PopupMenu::instance() {
  return instance_.get();
}

void PopupMenu::Awake() {
  AnimationPopup::Awake();
  instance_ = this;
  if (btnPlay) btnPlay->onClick.AddListener([this] { PlayClick(); }, this);
  if (btnSetting) btnSetting->onClick.AddListener([this] { ShowPopupSetting(); }, this);
  if (btnShop) btnShop->onClick.AddListener([this] { ShowPopupShop(); }, this);
}

void PopupMenu::OnDestroy() {
  if (btnPlay) btnPlay->onClick.RemoveListener(this);
  if (btnSetting) btnSetting->onClick.RemoveListener(this);
  if (btnShop) btnShop->onClick.RemoveListener(this);
  // Clears the static only while it still points here, so destroying an old menu leaves a newer
  // one registered.
  if (instance_.id() == id()) instance_.Reset();
}

void PopupMenu::OnEnable() {
  AnimationPopup::OnEnable();
  playPressed_ = false;
  RefreshLevelView();
  if (GameController* controller = GameController::instance()) controller->clickArrow = false;
}

void PopupMenu::RefreshLevelView() {
  const int count = UserData::CountLevel();
  if (txtLevel) txtLevel->SetText(fmt::format("Level {0}", count));
  // A stored count below 1 (edited by hand) still lands on a step of the strip.
  const int a = ((count % kSteps) + kSteps) % kSteps;
  // Zero-based index of the current step. Level 7 gives a = 2 and index 1; level 10 gives a = 0,
  // the last step of its round, and index 4.
  const int playing = a == 0 ? kSteps - 1 : a - 1;
  for (int i = 0; i < static_cast<int>(ListProgress.size()); ++i) {
    engine::ui::Image* step = ListProgress[i].get();
    if (!step) continue;
    step->SetSprite(i < playing    ? progressCompleted
                    : i == playing ? progressPlaying
                                   : progressInCompleted);
  }
  // The fill ends in the middle of the current step, each step being 0.2 wide: a = 2 gives 0.3,
  // and the fifth step gives 0.9.
  if (progressFill) progressFill->SetFillAmount(a == 0 ? 0.9f : 0.2f * a - 0.1f);
}

void PopupMenu::PlayClick() {
  if (playPressed_) return;
  playPressed_ = true;
  // The callback may run long after the tap, so it holds a Ref and checks it instead of trusting a
  // bare this.
  engine::Ref<PopupMenu> self(this);
  auto start = [self] {
    if (PopupMenu* menu = self.get()) menu->StartLevel();
  };
  if (GameData::Instance().inter_home) {
    NoluMobileAdImplement::RequestInterstitial("home_play", start);
  } else {
    start();
  }
}

void PopupMenu::StartLevel() {
  // The menu went away while the ad was up (a level loaded from elsewhere): nothing to start.
  if (!gameObject().activeSelf()) return;
  LogLevelStart();
  GameController* controller = GameController::instance();
  if (controller) {
    Switch(controller->popupIngame, true);
    controller->DelayAllowClick();
  }
  gameObject().SetActive(false);
}

void PopupMenu::LogLevelStart() {
  if (GameController* controller = GameController::instance()) {
    controller->LogCustomLevelStart(UserData::CountLevel(),
                                    fmt::format("level_{0}", UserData::SelectedLevel()),
                                    KobuToolKit::LevelTrackingMode::easy);
  }
}

void PopupMenu::ShowPopupSetting() {
  if (GameController* controller = GameController::instance()) {
    Switch(controller->popupSetting, true);
  }
}

void PopupMenu::ShowPopupShop() {
  if (GameController* controller = GameController::instance()) Switch(controller->popupShop, true);
}

}  // namespace game
