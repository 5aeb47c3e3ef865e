/*
 * Enters the four native ad panel types in the engine's component registry, each under its class's
 * own kTypeName. A further panel type needs its own line here before a template can carry it by
 * name.
 */
#include "toolkit/ads/native/native_components.h"

#include "engine/assets/component_registry.h"
#include "toolkit/ads/native/native_ad_panel.h"
#include "toolkit/ads/native/native_collap_panel.h"
#include "toolkit/ads/native/native_inter_close.h"
#include "toolkit/ads/native/native_inter_panel.h"

namespace KobuToolKit {

void RegisterNativeAdComponents() {
  engine::ComponentRegistry::Register<NativeAdPanel>(NativeAdPanel::kTypeName);
  engine::ComponentRegistry::Register<NativeCollapPanel>(NativeCollapPanel::kTypeName);
  engine::ComponentRegistry::Register<NativeInterPanel>(NativeInterPanel::kTypeName);
  engine::ComponentRegistry::Register<NativeInterClose>(NativeInterClose::kTypeName);
}

}  // namespace KobuToolKit
