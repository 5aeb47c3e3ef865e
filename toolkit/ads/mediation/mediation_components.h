// Registers the mediation's UI component types by name (the loading overlay, the toast, the
// spinning icon, the consent popup), so the toolkit's UI layer template and the consent
// templates can create them. Idempotent; call before the toolkit's UI layer is made.
#pragma once

namespace KobuToolKit {

void RegisterMediationComponents();

}  // namespace KobuToolKit
