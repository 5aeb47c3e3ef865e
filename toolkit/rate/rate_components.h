// Registers the rate prompt's component types by name (the popup), so its templates can
// create them. Idempotent; the manager calls it before it makes a popup.
#pragma once

namespace KobuToolKit {

void RegisterRateComponents();

}  // namespace KobuToolKit
