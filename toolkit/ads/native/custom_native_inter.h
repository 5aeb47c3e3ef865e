// CustomNativeInter: the native interstitial page's owner. After an interstitial the game's
// ad facade asks it to show the page; it opens the page when NativeInterAdController has an
// ad (else runs the caller's continuation at once), holds the continuation while the page is
// up, and on close takes the page off the screen, requests the next ad and runs the
// continuation. A persistent toolkit service (Instance()) that builds its own page (a canvas
// above the game's screens) on first use. Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "toolkit/ads/native/native_inter_panel.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

class CustomNativeInter : public PersistentLazySingleton<CustomNativeInter> {
 public:
  static constexpr const char* kObjectName = "CustomNativeInter";
  static constexpr int kSortingOrder = 29000;  // above the game's screens, below the toolkit's

  // The page's root (its NativeInterPanel, with NativeInterClose on the same object).
  engine::Ref<NativeInterPanel> nativeInterPanel;
  engine::Ref<engine::GameObject> BGNativeInter;
  engine::Ref<engine::ui::Canvas> _canvas;
  // The caller's continuation while the page is open.
  std::function<void()> ActionCloseNativeInter;

  // Opens the page when the controller has an ad; otherwise `onClose` runs at once. The
  // opening goes through the game's fade (NativeAdSettings::ShowFadingNativeInter), which
  // gets `showLoading` as false. While open, banners are held back.
  void ShowNativeInter(std::function<void()> onClose, bool showLoading = false);
  // Takes the page off the screen (resuming the game), requests the next ad, then runs and
  // clears the continuation.
  void HideNativeInter();
  // What the close button does when the game left NativeAdSettings::HideNativeInter empty:
  // banners allowed again, then HideNativeInter.
  static void CloseWithBanner();
  void ShowBackGround();
  void HideBackGround();
  // Draws the page with the main camera (for the editor's binding; nothing calls it).
  void FetchCamera();
  bool IsShowing() const;

  // The host with its page.
  static CustomNativeInter* CreateSingleton();
};

}  // namespace KobuToolKit
