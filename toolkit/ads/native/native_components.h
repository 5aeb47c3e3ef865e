// Registers the native ad panels' component types by name (NativeAdPanel, NativeCollapPanel,
// NativeInterPanel, NativeInterClose), so screen templates can carry them. Idempotent.
#pragma once

namespace KobuToolKit {

void RegisterNativeAdComponents();

}  // namespace KobuToolKit
