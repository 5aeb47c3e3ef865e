/*
 * Shows the overlay and lets either a caller or a real-time countdown take it down, both through
 * HideLoading, so the custom overlay's callback is raised on either path.
 */
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"

namespace KobuToolKit {

void KobuCommonPopupLoading::ShowLoading(bool isHasIconAd, float timeOut) {
  // Switched on before the time-out starts, because the routine belongs to this overlay and stops
  // when it is hidden.
  gameObject().SetActive(true);
  if (engine::GameObject* icon = IconAds.get()) icon->SetActive(isHasIconAd);
  StartRoutine(TimeOut(timeOut));
}

void KobuCommonPopupLoading::HideLoading() {
  gameObject().SetActive(false);
  if (actionHideCustomLoading) actionHideCustomLoading();
}

engine::Routine KobuCommonPopupLoading::TimeOut(float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  HideLoading();
}

void KobuCommonPopupLoading::Fields(engine::FieldSet<KobuCommonPopupLoading>& f) {
  f("IconAds", &KobuCommonPopupLoading::IconAds);
}

}  // namespace KobuToolKit
