// The AppLovin MAX stand-in: a MaxSdk that serves ads from a profile (sdk/common/ad_profile.h)
// on the engine's real-time clock, and the controls and state tests read. Open an
// engine::ServiceScope<MaxSdk> over it (or make an engine::ScopedService<Sandbox, MaxSdk>) to
// put it in use.
//
// How it behaves:
//  - Initialize answers `initialized` after the profile's ready_after seconds.
//  - Each load request takes the next outcome of its ad unit (or format) list, the last one
//    repeating; it fills or fails after the outcome's `after` seconds. A load asked while the
//    engine is offline fails on the next frame with NoNetwork and takes no outcome (it never
//    reached the network); one that is pending when the engine goes offline fails when due.
//  - A filled full-screen ad stays ready until shown or until its expire_at, when the SDK
//    drops it and loads a fresh one by itself (reported as loaded or failed again).
//  - A shown ad: displayed and revenue paid on the next frame, clicked at click_at, the
//    reward at reward_at (rewarded ads, when not after on_screen), hidden at on_screen, all
//    counted from the display; show "fail" reports a display failure instead and uses the ad
//    up. A close (the overlay's button, or CloseAd) hides it at the next frame, earlier.
//  - Banner and MREC views load when created, refresh every bannerRefreshSeconds while
//    visible (a refresh that falls due while hidden runs when shown again), pay and count a
//    click once per creative on screen; a click expands the view for expandedSeconds.
//  - While a full-screen ad is up an overlay (sdk/common/sandbox_ad_overlay.h) covers the
//    screen: AppLovinAdOverlay/Panel with its close button BtnClose; visible views draw as a
//    strip or box (ad_view_overlay.h).
//
// Every call it receives (queries aside) and every event it raises is one event-log line,
// service "applovin", kind "sdk": calls by their own name ("load_interstitial", "show_banner",
// ...), events as "on_" + format + event ("on_interstitial_loaded", "on_sdk_initialized"),
// with the ad unit first among the params. Test-device ids are logged as a count only.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "sdk/common/ad_profile.h"
#include "sdk/common/event_param.h"
#include "sdk/max/max_sdk.h"

namespace engine {
class GameObject;
}

namespace sdk::max {

struct SandboxSettings {
  AdNetworkProfile profile = AdNetworkProfile::Filling(AdNetworkDefaults::AppLovin());
  std::string countryCode = "US";
  // Seconds of real time between refreshes of a visible view; 0 never refreshes.
  double bannerRefreshSeconds = 30;
  // How long a clicked view stays expanded (its landing page open), seconds of real time.
  double expandedSeconds = 1;
  // None: a tablet when the screen's shorter side is at least 600 dp.
  std::optional<bool> tablet;
};

class Sandbox : public MaxSdk {
 public:
  explicit Sandbox(SandboxSettings settings = {});
  // Events still on their way are dropped and its overlays destroyed. Close its scopes
  // first; one left open is dropped (a misuse).
  ~Sandbox() override;

  // Controls.
  void SetProfile(AdNetworkProfile profile) { settings_.profile = std::move(profile); }
  const AdNetworkProfile& profile() const { return settings_.profile; }
  void SetTablet(std::optional<bool> tablet) { settings_.tablet = tablet; }
  void SetBannerRefreshSeconds(double seconds) { settings_.bannerRefreshSeconds = seconds; }
  // The user closes the full-screen ad on screen (as the overlay's close button does): it
  // hides at the next frame. False when no ad is up.
  bool CloseAd();

  // State.
  int initializeCalls() const { return initializeCalls_; }
  bool verboseLogging() const { return verboseLogging_; }
  const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
  bool creativeDebuggerEnabled() const { return creativeDebugger_; }
  int mediationDebuggerShows() const { return mediationDebuggerShows_; }
  std::optional<bool> hasUserConsent() const { return hasUserConsent_; }
  std::optional<bool> doNotSell() const { return doNotSell_; }
  // Outcomes taken so far by the unit's loads (the SDK's own reloads included).
  std::size_t loadRequests(FullscreenFormat format, std::string_view adUnitId) const;
  // The full-screen ad on screen, if any.
  std::optional<FullscreenFormat> showingFormat() const;

  struct AdViewState {
    AdViewPosition position = AdViewPosition::BottomCenter;
    // Extra parameters in the order they were set (a key set again keeps its place).
    std::vector<std::pair<std::string, std::string>> extraParameters;
    std::optional<float> width;
    std::string placement;
    std::optional<engine::Color> backgroundColor;
    bool visible = false;
    bool loaded = false;
    // Times the unit's view was created, and outcomes its loads took.
    int creations = 0;
    std::size_t requests = 0;
  };
  // The unit's view while it exists (created and not destroyed), else null. Valid until the
  // next call on the sandbox.
  const AdViewState* bannerView(std::string_view adUnitId) const;
  const AdViewState* mrecView(std::string_view adUnitId) const;

  // MaxSdk.
  void SetVerboseLogging(bool enabled) override;
  void SetTestDeviceAdvertisingIds(std::vector<std::string> ids) override;
  void Initialize() override;
  bool IsInitialized() const override { return sdkInitialized_; }
  void SetCreativeDebuggerEnabled(bool enabled) override;
  void ShowMediationDebugger() override;
  void SetHasUserConsent(bool consent) override;
  void SetDoNotSell(bool doNotSell) override;
  void Load(FullscreenFormat format, std::string_view adUnitId) override;
  bool IsReady(FullscreenFormat format, std::string_view adUnitId) const override;
  void Show(FullscreenFormat format, std::string_view adUnitId, std::string_view placement,
            std::string_view customData) override;
  void CreateBanner(std::string_view adUnitId, AdViewPosition position) override;
  void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                               std::string_view value) override;
  void SetBannerWidth(std::string_view adUnitId, float width) override;
  void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) override;
  void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DestroyBanner(std::string_view adUnitId) override;
  float BannerHeight(std::string_view adUnitId) const override;
  void CreateMRec(std::string_view adUnitId, AdViewPosition position) override;
  void ShowMRec(std::string_view adUnitId) override;
  void HideMRec(std::string_view adUnitId) override;
  void DestroyMRec(std::string_view adUnitId) override;
  bool IsTablet() const override;

 private:
  enum class ViewKind { Banner, Mrec };
  enum class AdState { Idle, Loading, Ready, Showing };

  struct FullscreenUnit {
    AdState state = AdState::Idle;
    // A fresh stamp on every change of state, so a pending step of an older state is dropped.
    std::uint64_t generation = 0;
    std::size_t requests = 0;
    AdOutcome outcome;
    AdInfo info;
  };
  // Kept after a destroy (exists false), so its requests count on across re-creations.
  struct ViewUnit {
    bool exists = false;
    AdViewState state;
    std::uint64_t generation = 0;  // set by create and destroy
    std::uint64_t creative = 0;    // set by every filled load
    std::uint64_t loadStamp = 0;   // the load in flight
    AdOutcome pending;             // the outcome of the load in flight
    bool loading = false;
    bool refreshDue = false;
    bool impressionCounted = false;
    AdOutcome outcome;
    AdInfo info;
    engine::Ref<engine::GameObject> overlay;
  };
  using UnitKey = std::pair<FullscreenFormat, std::string>;

  // Runs `step` after `seconds` of real time (the next frame at least) unless the sandbox
  // has gone by then.
  void After(double seconds, std::function<void()> step);
  void Record(std::string_view name, EventParams params = {}) const;
  // Raises an event after recording it; a handler's exception is logged, not passed on.
  template <class... Args, class... Values>
  void Raise(std::string_view name, EventParams params, const engine::Signal<Args...>& signal,
             Values&&... values);
  bool Offline() const;
  ErrorInfo NoFill(const AdOutcome& outcome) const;
  ErrorInfo NoNetwork() const;
  // The network a fill reports as its source (the outcome's, else the network's own).
  std::string Source(const AdOutcome& outcome) const;

  FullscreenUnit& Unit(FullscreenFormat format, std::string_view adUnitId);
  const FullscreenUnit* FindUnit(FullscreenFormat format, std::string_view adUnitId) const;
  void StartLoad(FullscreenFormat format, const std::string& adUnitId);
  void FinishLoad(FullscreenFormat format, const std::string& adUnitId, std::uint64_t generation);
  void FailLoad(FullscreenFormat format, const std::string& adUnitId, const ErrorInfo& error);
  void Expire(FullscreenFormat format, const std::string& adUnitId, std::uint64_t generation);
  void FailDisplay(FullscreenFormat format, const std::string& adUnitId, ErrorInfo error,
                   AdInfo info);
  void Display(FullscreenFormat format, const std::string& adUnitId, std::uint64_t generation);
  void Hide(FullscreenFormat format, const std::string& adUnitId, std::uint64_t generation);

  std::map<std::string, ViewUnit, std::less<>>& Views(ViewKind kind);
  const std::map<std::string, ViewUnit, std::less<>>& Views(ViewKind kind) const;
  ViewUnit* FindView(ViewKind kind, std::string_view adUnitId);
  AdViewEvents& ViewEvents(ViewKind kind);
  void CreateView(ViewKind kind, std::string_view adUnitId, AdViewPosition position);
  void ShowView(ViewKind kind, std::string_view adUnitId);
  void HideView(ViewKind kind, std::string_view adUnitId);
  void DestroyView(ViewKind kind, std::string_view adUnitId);
  void StartViewLoad(ViewKind kind, const std::string& adUnitId);
  // `refused`: the load never reached the network (not started, offline).
  void FinishViewLoad(ViewKind kind, const std::string& adUnitId, std::uint64_t load,
                      std::optional<ErrorInfo> refused);
  void ScheduleRefresh(ViewKind kind, const std::string& adUnitId);
  // Counts the impression of the creative on screen (paid, the click to come) once.
  void ViewImpression(ViewKind kind, const std::string& adUnitId);
  // Draws the view while it is visible and loaded; `rebuild` redraws it after a change.
  void UpdateViewOverlay(ViewKind kind, ViewUnit& view, bool rebuild = false);
  static std::string_view Name(ViewKind kind);
  // The view's size in dp.
  engine::Vector2 ViewSize(ViewKind kind, const ViewUnit& view) const;

  SandboxSettings settings_;
  // Source of the generation stamps: unique across units, so a re-created unit never
  // matches an older unit's pending step.
  std::uint64_t stamp_ = 0;
  int initializeCalls_ = 0;
  bool initializing_ = false;
  bool sdkInitialized_ = false;
  bool verboseLogging_ = false;
  std::vector<std::string> testDeviceIds_;
  bool creativeDebugger_ = false;
  int mediationDebuggerShows_ = 0;
  std::optional<bool> hasUserConsent_;
  std::optional<bool> doNotSell_;

  std::map<UnitKey, FullscreenUnit> units_;
  std::optional<UnitKey> showing_;
  engine::Ref<engine::GameObject> overlay_;
  std::map<std::string, ViewUnit, std::less<>> banners_;
  std::map<std::string, ViewUnit, std::less<>> mrecs_;

  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace sdk::max
