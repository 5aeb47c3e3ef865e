/*
 * Ties the string name KobuCommonCanvas to its C++ type in the engine's component registry.
 */
#include "toolkit/common/common_components.h"

#include "engine/assets/component_registry.h"
#include "toolkit/common/kobu_common_canvas.h"

namespace KobuToolKit {

void RegisterCommonComponents() {
  engine::ComponentRegistry::Register<KobuCommonCanvas>("KobuCommonCanvas");
}

}  // namespace KobuToolKit
