/*
 * Drives the gate with two flags: isCheckingInternet_ means it is up, isChecking_ means a check
 * started by OK is under way. Update or ForceShow calls Raise, OK calls ShowLoading, and
 * DelayTimeOut reads the verdict. A good verdict clears both flags; a bad one clears just
 * isChecking_, leaving the message up for another OK.
 */
#include "screens/popup_check_internet.h"

#include "engine/core/world.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "shell/data/user_data.h"
#include "toolkit/common/kobu_common.h"

namespace game {

PopupCheckInternet* PopupCheckInternet::Instance() {
  engine::World* world = engine::World::TryCurrent();
  return world ? world->FindObjectOfType<PopupCheckInternet>() : nullptr;
}

void PopupCheckInternet::Awake() {
  AnimationPopup::Awake();
  ReFresh();
  if (btnOk) btnOk->onClick.AddListener([this] { ShowLoading(); }, this);
}

void PopupCheckInternet::OnDestroy() {
  if (btnOk) btnOk->onClick.RemoveListener(this);
}

void PopupCheckInternet::ReFresh() {
  if (contentPopup) contentPopup->SetActive(false);
  if (contentLoading) contentLoading->SetActive(false);
}

void PopupCheckInternet::Update() {
  if (UserData::OfflinePlay()) return;
  if (!NoluMobileAdImplement::IsLoadingDone()) return;
  if (KobuToolKit::KobuCommon::IsInternetAvailability()) return;
  // Update runs each frame, so a gate already up must not be raised again, nor the message put
  // over a running check.
  if (isCheckingInternet_ || isChecking_) return;
  Raise();
}

// Skips Update's offline, loading and connection tests but keeps its test of the two flags.
void PopupCheckInternet::ForceShow() {
  if (isCheckingInternet_ || isChecking_) return;
  Raise();
}

void PopupCheckInternet::Raise() {
  isCheckingInternet_ = true;
  if (contentPopup) contentPopup->SetActive(true);
  if (NoluMobileAdImplement* facade = NoluMobileAdImplement::Current()) facade->HideMrecAds();
}

void PopupCheckInternet::ShowLoading() {
  // A second OK while a check runs would start a second wait and a second verdict.
  if (isChecking_) return;
  isChecking_ = true;
  if (contentPopup) contentPopup->SetActive(false);
  if (contentLoading) contentLoading->SetActive(true);
  // Not the periodic check, which may hold back for its interval: the player asked now.
  KobuToolKit::KobuCommon::ProbeInternetNow();
  DelayTimeOut();
}

void PopupCheckInternet::DelayTimeOut() {
  DelayFunction(timeOutCheck, [this] {
    if (KobuToolKit::KobuCommon::IsInternetAvailability()) {
      isCheckingInternet_ = false;
      ReFresh();
    } else {
      if (contentPopup) contentPopup->SetActive(true);
      if (contentLoading) contentLoading->SetActive(false);
    }
    // Cleared for both verdicts; left set, it would make ShowLoading ignore each later OK.
    isChecking_ = false;
  });
}

}  // namespace game
