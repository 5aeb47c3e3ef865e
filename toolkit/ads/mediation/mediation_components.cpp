/*
 * Binds component types to the names that templates use, taking each name from the type's own
 * kTypeName so that the two cannot drift apart.
 */
#include "toolkit/ads/mediation/mediation_components.h"

#include "engine/assets/component_registry.h"
#include "toolkit/ads/mediation/consent_popup.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/ads/mediation/rotate_loop.h"
#include "toolkit/ads/mediation/toast_no_video.h"
#include "toolkit/common/common_components.h"

namespace KobuToolKit {

void RegisterMediationComponents() {
  // The common components are registered here too, so a caller needs just this one call for both
  // sets.
  RegisterCommonComponents();
  engine::ComponentRegistry::Register<KobuCommonPopupLoading>(KobuCommonPopupLoading::kTypeName);
  engine::ComponentRegistry::Register<ToastNoVideo>(ToastNoVideo::kTypeName);
  engine::ComponentRegistry::Register<RotateLoop>(RotateLoop::kTypeName);
  engine::ComponentRegistry::Register<ConsentPopup>(ConsentPopup::kTypeName);
}

}  // namespace KobuToolKit
