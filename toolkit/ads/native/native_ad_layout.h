// Ready-made layouts of the native ad panels, built from engine UI objects with every
// reference wired: the mediation path's NativeAdPanel, the collapsible NativeCollapPanel
// (a strip at the bottom of its parent) and the native interstitial's page (its own
// canvas, owned by CustomNativeInter). Each draws an "Ad" badge, the icon, headline, body,
// advertiser, the AdChoices logo and a call-to-action button; the panel adds a star rating
// row, the strip a close button, the page a picture above, a countdown and a close button.
//
// Object paths, for taps: ".../NativeAdPanel/Container/CallToAction",
// ".../NativeCollapPanel/Container/CallToAction" and ".../NativeCollapPanel/Container/BtnClose"
// under the caller's parent; "CustomNativeInter/Page/Container/Card/CallToAction" and
// "CustomNativeInter/Page/CloseGroup/BtnClose" on the page.
// Panels are returned switched off, so their components wake with their fields set; the
// caller switches them on when the screen shows them. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace KobuToolKit::NativeAdLayout {

// Under `parent` (a canvas's element for the panel to be drawn and tapped).
engine::GameObject& BuildNativeAdPanel(engine::ui::RectTransform* parent);
engine::GameObject& BuildNativeCollapPanel(engine::ui::RectTransform* parent);
// A root object named `hostName` with its canvas, the CustomNativeInter component, the
// background (off) and the page (off) with NativeInterPanel and NativeInterClose.
engine::GameObject& BuildNativeInterPage(std::string_view hostName);

}  // namespace KobuToolKit::NativeAdLayout
