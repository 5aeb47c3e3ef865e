// NativeAdSettings: the game's values and hooks that the native ads need, handed to the
// toolkit by the game at boot (the toolkit reads no game type). One record per run: a new
// world starts with the defaults below, which load nothing (no ad-unit ids) and call no hook.
#pragma once

#include <functional>
#include <string>

namespace KobuToolKit {

struct NativeAdSettings {
  // The game's remote switches (its "enable_native_collap", "enable_native_inter",
  // "enable_mrec_ads"); read at each use, so the game may rewrite them when its remote
  // values change.
  bool enable_native_collap = true;
  bool enable_native_inter = true;
  bool enable_mrec_ads = true;
  // The ad units of the collapsible native ad and of the native interstitial; empty: that
  // controller loads nothing.
  std::string nativeCollapID;
  std::string nativeInterID;
  // A tablet-sized screen: the native interstitial lays its picture out 1440 wide, else 1080.
  bool isTablet = false;

  // The game's ad facade: show / hide its MREC (the collapsible panel hides it while it is
  // up and asks for it again when it goes). Empty: nothing happens.
  std::function<void()> ShowMrecAds;
  std::function<void()> HideMrecAds;
  // Whether the game's connectivity gate covers the screen: the collapsible panel then does
  // not bring the MREC back (a panel's own popupCheck object, when authored, counts too).
  // Empty: no gate.
  std::function<bool()> IsConnectivityGateUp;
  // The facade's end of the native interstitial, called by the page's close button; it lets
  // banners show again and closes the page (CustomNativeInter::HideNativeInter). Empty: the
  // toolkit does those two steps itself.
  std::function<void()> HideNativeInter;
  // The game's fade around the opening of the page: runs `open` (at once, or after its
  // fade). Empty: `open` runs at once.
  std::function<void(std::function<void()> open, bool showLoading)> ShowFadingNativeInter;

  // The run's record (needs a current world; made with the defaults on first use).
  static NativeAdSettings& Current();
};

}  // namespace KobuToolKit
