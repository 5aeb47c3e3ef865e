// NoluMobileAdImplement: the game's single entry point to ads, over the mediation manager
// (KobuToolKit::Advertisements). It adds the game's rules around each request (the game's
// callbacks, the remote MREC and native-interstitial switches, the debug mode that skips
// rewarded videos, the music paused under an interstitial, the native interstitial after
// every interstitial) and turns every step of every ad into the analytics event
// "<format>_<action>" (ad_inter_loaded, ad_reward_call_show, ...).
//
// Made once per run by the boot when the remote configuration has settled; making it is
// the game's only start of the manager. While it lives it is the facade in use
// (Current()) and the level's way to the win interstitial (LevelInterstitial); it drops its
// subscriptions and hooks when destroyed (the manager may outlive it). Main thread only; a
// current world is needed to make it.
//
// Files: nolu_mobile_ad_implement.cpp (making it, the event subscriptions),
// nolu_mobile_ad_full_screen.cpp (interstitial, native interstitial, rewarded, app open),
// nolu_mobile_ad_display.cpp (MREC, banner), nolu_mobile_ad_requests.cpp (the game's
// requests when no facade may exist yet, the loading-done switch).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service_scope.h"
#include "game/level/level_interstitial.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace game {

class NoluMobileAdImplement {
 public:
  using Callback = std::function<void()>;

  // The placement every ad event carries until the first real request of its format.
  static constexpr const char* kStartPlacement = "loaing|||start_init_ads";

  // Writes "======> Call Init Ads", subscribes to every step hook and the paid hook of the
  // manager, starts it (Initialize), holds app-open ads on return to the app back while the
  // loading screen is not done (LoadingDone), and presets the four stored placements
  // (interstitial, app open, native, rewarded) to kStartPlacement. Without a manager (the
  // run is ending) it logs and stays idle: every request then completes as refused.
  NoluMobileAdImplement();
  ~NoluMobileAdImplement();
  NoluMobileAdImplement(const NoluMobileAdImplement&) = delete;
  NoluMobileAdImplement& operator=(const NoluMobileAdImplement&) = delete;

  // The facade in use, or null before the boot made it and after it is gone.
  static NoluMobileAdImplement* Current() {
    return engine::Service<NoluMobileAdImplement>::TryCurrent();
  }

  // The manager it started, or null once the manager is gone.
  KobuToolKit::Advertisements* manager() const { return ads_.get(); }

  // ---- what it needs from the boot's main controller (the boot sits above it) ----

  // The main controller's HideFadeLoading (the fade put up while an ad loads); empty: no
  // fade to hide.
  Callback hideFadeLoading;
  // Whether the game wants an MREC on screen (the main controller's isShowingMrec, kept
  // here; the manager and the native panels read it through the manager's gameWantsMrec).
  bool isShowingMrec = false;

  // The native interstitial that follows every interstitial. The boot fills these with the
  // toolkit's page when it makes the facade; left empty there is never a native ad ready and
  // the game goes on at once.
  struct NativeInter {
    std::function<bool()> IsNativeAdAvailable;
    // Shows the page; it calls `close` once when the player closes it.
    std::function<void(Callback close, bool showloading)> ShowNativeInter;
    std::function<void()> HideNativeInter;
    std::function<void()> HideBackGround;
  };
  NativeInter nativeInter;

  // ---- full-screen ads (nolu_mobile_ad_full_screen.cpp) ----

  // When the manager's pacing allows one: the interstitial at `position` (with the loading
  // overlay when enableLoadingShow), then the fade hidden, the music stopped, the native
  // interstitial when allowed and ready, the music on again and `actionCallBack`. Refused by
  // pacing: `actionCallBack` at once, without the native interstitial. `actionCallBack` runs
  // exactly once either way, also when the ad fails to display or is gone before its show.
  void ShowInterstitial(const std::string& position, Callback actionCallBack);
  // The rewarded video at `position`; a reward calls `actionCompleted` once, no reward
  // answers nothing. In the player's debug mode `actionCompleted` runs at once, without an
  // ad. No video ready: the manager's "Video is not ready yet" toast, no callback.
  void ShowRewardedVideo(const std::string& position, Callback actionCompleted);
  // As above, with `actionFailed` once when the video ends without a reward.
  void ShowRewardedVideoV2(const std::string& position, Callback actionCompleted,
                           Callback actionFailed);
  // Unless ads are off: the app-open ad at `position` without pacing, then
  // `actionCompleted` two frame ends after it closed (or could not be shown). Ads off:
  // `actionCompleted` at once.
  void ShowAppOpen(const std::string& position, Callback actionCompleted);
  // The main controller's half of the app-open close: waits for the end of the frame
  // twice, then calls `onClosedAoa` (each request keeps its own, so overlapping requests
  // never lose one).
  void CallBackAoAAds(Callback onClosedAoa);

  // `IsNativeAdAvailable` of the native interstitial; false while it has none.
  bool IsNativeAdReady() const;
  // The native background hidden; then, when the remote enable_native_inter, ads on and a
  // native ad ready: banners held back and hidden and the page shown with
  // `actionNativeInterClose` for its close. Otherwise `actionNativeInterClose` at once.
  void ShowNativeInterAds(Callback actionNativeInterClose, bool showloading);
  // Banners allowed again; the native interstitial hidden.
  void HideNativeInter();
  // The music on again, the native background hidden, then `actionCallBack`.
  void ActionCloseInter(Callback actionCallBack);

  // ---- MREC and banner (nolu_mobile_ad_display.cpp) ----

  // With the remote enable_mrec_ads and ads on: isShowingMrec set and the MREC shown at the
  // bottom centre; otherwise nothing (isShowingMrec as it was).
  void ShowMrecAds();
  // isShowingMrec cleared, then the MREC hidden; a failing hide is ignored.
  void HideMrecAds();
  // The MREC hidden for a fade, isShowingMrec kept so it comes back after the ad.
  void HideMrecAdsWhenFading();
  void HideBanner();
  // With ads on: the collapsible banner (a fresh one when its interval allows).
  void ShowBannerCollap();

  // ---- when the facade may not exist yet (nolu_mobile_ad_requests.cpp) ----
  // Through the facade in use; before it exists (or after it is gone) each completes as a
  // refused request at once: the interstitial's and the app-open's callback run, a rewarded
  // request rewards nothing (V2: `actionFailed` runs). A warning is logged.

  static void RequestInterstitial(const std::string& position, Callback actionCallBack);
  static void RequestRewardedVideo(const std::string& position, Callback actionCompleted);
  static void RequestRewardedVideoV2(const std::string& position, Callback actionCompleted,
                                     Callback actionFailed);
  static void RequestAppOpen(const std::string& position, Callback actionCompleted);

  // The loading screen is done (its ActionActiveScene): from now on a return to the app may
  // show an app-open ad. Sets the manager's allowShowAppOpenWhenAppPause and remembers it
  // for the run, so a facade made later (a late remote configuration) no longer holds them
  // back. The boot calls it instead of setting the manager's switch itself.
  static void LoadingDone();
  // Whether LoadingDone was called in this run (world).
  static bool IsLoadingDone();

 private:
  void Subscribe(KobuToolKit::Advertisements& ads);
  void Unsubscribe(KobuToolKit::Advertisements& ads);
  // The after-interstitial sequence (the manager's closed callback).
  void AfterInterstitial(Callback actionCallBack);
  static void StopMusic();
  static void PlayMusic();

  engine::Ref<KobuToolKit::Advertisements> ads_;
  // Read by the callbacks handed to the manager: an ad may close after the facade is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  LevelInterstitial levelInterstitial_;
  engine::ServiceScope<NoluMobileAdImplement> scope_;
  engine::ServiceScope<LevelInterstitial> levelScope_;
};

}  // namespace game
