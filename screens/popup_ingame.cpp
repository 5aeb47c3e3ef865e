/*
 * Handles the two ways out of a running level and passes target updates on to a TargetHud. Back
 * reloads the stored level and reports a loss; skip asks for a rewarded video and, once that is
 * granted, moves the stored level on by one and reports a win. Awake registers the screen as the
 * shared instance and OnDestroy withdraws it, while OnEnable readies the buttons and the skip for
 * a new showing. Target calls do nothing when there is no TargetHud.
 */
#include "screens/popup_ingame.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/level_tracking_names.h"

namespace game {
namespace {

std::string LevelName(int level) {
  return fmt::format("level_{0}", level);
}

void LogClick(std::string_view event, int countLevel) {
  if (KobuToolKit::KobuAnalytics* hub = KobuToolKit::KobuAnalytics::Instance()) {
    hub->LogEvent(event, KobuToolKit::StringParams{{"level_name", LevelName(countLevel)}});
  }
}

}  // namespace

PopupIngame* PopupIngame::instance() {
  return instance_.get();
}

void PopupIngame::Awake() {
  AnimationPopup::Awake();
  instance_ = this;
  if (!targetHud) targetHud = GetComponentInChildren<TargetHud>(true);
  if (btnSkip) btnSkip->onClick.AddListener([this] { OnSkipClick(); }, this);
  if (btnBack) btnBack->onClick.AddListener([this] { OnBackClick(); }, this);
}

void PopupIngame::OnDestroy() {
  if (btnSkip) btnSkip->onClick.RemoveListener(this);
  if (btnBack) btnBack->onClick.RemoveListener(this);
  // Compared by id, so destroying an old screen leaves a newer one's registration in place.
  if (instance_.id() == id()) instance_.Reset();
}

void PopupIngame::OnEnable() {
  AnimationPopup::OnEnable();
  // Each showing allows one skip again.
  skipped_ = false;
  if (btnSkip) btnSkip->SetInteractable(true);
  if (btnBack) btnBack->SetInteractable(true);
  // The TargetHud lays the strip out when this screen is switched on (it is switched on
  // with it), so the strip is not laid out twice here.
}

const std::vector<engine::Ref<FrameTarget>>& PopupIngame::frameTargets() const {
  // Static because the method returns a reference, which must stay valid after the call when there
  // is no TargetHud.
  static const std::vector<engine::Ref<FrameTarget>> kNone;
  return targetHud ? targetHud->frameTargets : kNone;
}

void PopupIngame::SetTarget() {
  if (targetHud) targetHud->SetTarget();
}
void PopupIngame::SetTargetCompleted(int index) {
  if (targetHud) targetHud->SetTargetCompleted(index);
}
void PopupIngame::SetTargetUnlock(int index) {
  if (targetHud) targetHud->SetTargetUnlock(index);
}
void PopupIngame::SetCompleted() {
  if (targetHud) targetHud->SetCompleted();
}
void PopupIngame::RefreshView() {
  for (const auto& frame : frameTargets()) {
    if (frame) frame->RefreshView();
  }
}

bool PopupIngame::LevelStillPlaying() const {
  const LevelLoader* level = LevelLoader::instance();
  // No loader counts as still playing; just a completed level gives false.
  return !level || !level->isCompleted;
}

void PopupIngame::OnBackClick() {
  LogClick("undo_click", UserData::CountLevel());
  // LoadStoredLevel also puts the menu up (the bow inert under it).
  LevelFlow::LoadStoredLevel();
  if (GameController* controller = GameController::instance()) {
    controller->LogCustomLevelEnd(KobuToolKit::LevelTrackingResult::lose,
                                  LevelName(UserData::SelectedLevel()));
  }
}

void PopupIngame::OnSkipClick() {
  LogClick("skip_click", UserData::CountLevel());
  // The reward may arrive after this screen is destroyed, so the callback holds a Ref instead of
  // `this`.
  engine::Ref<PopupIngame> self(this);
  NoluMobileAdImplement::RequestRewardedVideo("ingame_skip", [self] {
    if (PopupIngame* hud = self.get()) hud->OnSkipRewarded();
  });
}

void PopupIngame::OnSkipRewarded() {
  // The video takes time: by now the skip may be used, the screen off or the level completed, and
  // moving on once more would jump over a level.
  if (skipped_ || !gameObject().activeInHierarchy() || !LevelStillPlaying()) return;
  skipped_ = true;
  // Logged before the count rises, so the event carries the count of the level being skipped.
  LogClick("skip_get", UserData::CountLevel());
  // Kept before the store moves on: skipping level 7 stores 8, and the end event below still says
  // level_7.
  const int skippedLevel = UserData::SelectedLevel();
  UserData::IncreaseCountLevel();
  UserData::SetSelectedLevel(skippedLevel + 1);
  LevelFlow::LoadStoredLevel();
  if (GameController* controller = GameController::instance()) {
    // Named after the level skipped, as a won level's end is.
    controller->LogCustomLevelEnd(KobuToolKit::LevelTrackingResult::win, LevelName(skippedLevel));
  }
}

}  // namespace game
