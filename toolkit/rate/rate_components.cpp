/*
 * Ties the name in kTypeName to PopupRateExample, so a template naming it gets that class.
 */
#include "toolkit/rate/rate_components.h"

#include "engine/assets/component_registry.h"
#include "toolkit/rate/popup_rate_example.h"

namespace KobuToolKit {

void RegisterRateComponents() {
  engine::ComponentRegistry::Register<PopupRateExample>(PopupRateExample::kTypeName);
}

}  // namespace KobuToolKit
