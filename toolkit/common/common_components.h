// Registers the toolkit foundation's component types by name, so templates and scene files can
// create them. Idempotent; KobuCommon also calls it before it builds its UI layer.
#pragma once

namespace KobuToolKit {

void RegisterCommonComponents();

}  // namespace KobuToolKit
