// The AppLovin MAX SDK as the AppLovin adapter needs it: start-up, privacy switches, loading
// and showing full-screen ads by ad-unit id, banner and MREC views, the tablet query, and the
// SDK-wide events every ad of a format reports through. The SDK keeps the ads itself (one per
// ad-unit id); callers hold ids, never ad objects.
//
// The SDK in use is the one of the innermost open engine::ServiceScope<MaxSdk> (MaxSdk::
// Current()); the owner (the app, a test) opens it. Events are raised on the main thread at
// a frame boundary, never from inside the call that caused them. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service_scope.h"
#include "engine/core/signal.h"

namespace sdk::max {

// What the event log calls this SDK and the kind of its lines.
inline constexpr std::string_view kService = "applovin";
inline constexpr std::string_view kKindSdk = "sdk";

enum class FullscreenFormat { Interstitial, Rewarded, AppOpen };
// "interstitial", "rewarded", "app_open": the format as the event log names it.
std::string_view ToString(FullscreenFormat format);

// Where a banner or MREC view sits on the screen.
enum class AdViewPosition { TopCenter, BottomCenter, Centered };
// "top_center", "bottom_center", "centered".
std::string_view ToString(AdViewPosition position);

// The SDK's error codes that the stand-in raises; other codes may come from a profile.
namespace error_code {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kAdDisplayFailed = -23;
inline constexpr int kFullscreenAdAlreadyShowing = -22;
inline constexpr int kAdNotReady = -24;
inline constexpr int kSdkNotInitialized = -5601;
}  // namespace error_code

// What the SDK knows about one filled ad. The revenue is in US dollars, -1 before the
// impression is paid.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = -1;
  std::string revenuePrecision;
};

struct ErrorInfo {
  int code = error_code::kUnspecified;
  std::string message;
  // The code's name ("NoFill", "NoNetwork", ...); "Code<n>" for a code the SDK has no name
  // for.
  std::string CodeName() const;
};

struct Reward {
  std::string label;
  int amount = 0;
};

// What the SDK tells about itself once it has started.
struct SdkConfiguration {
  std::string countryCode;
};

// The events of one full-screen format, each with the ad-unit id first.
struct FullscreenAdEvents {
  engine::Signal<const std::string&, const AdInfo&> loaded;
  engine::Signal<const std::string&, const ErrorInfo&> loadFailed;
  engine::Signal<const std::string&, const AdInfo&> displayed;
  engine::Signal<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
  engine::Signal<const std::string&, const AdInfo&> hidden;
  engine::Signal<const std::string&, const AdInfo&> clicked;
  engine::Signal<const std::string&, const AdInfo&> revenuePaid;
  // Rewarded ads only: the user earned the reward (before the ad is hidden).
  engine::Signal<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};

// The events of banner and MREC views. A view reloads by itself; each new creative reports
// loaded again. Expanded and collapsed follow a click (the landing page opens and closes).
struct AdViewEvents {
  engine::Signal<const std::string&, const AdInfo&> loaded;
  engine::Signal<const std::string&, const ErrorInfo&> loadFailed;
  engine::Signal<const std::string&, const AdInfo&> clicked;
  engine::Signal<const std::string&, const AdInfo&> revenuePaid;
  engine::Signal<const std::string&, const AdInfo&> expanded;
  engine::Signal<const std::string&, const AdInfo&> collapsed;
};

class MaxSdk {
 public:
  virtual ~MaxSdk() = default;

  // The SDK in use, or null when none is (the network then cannot start).
  static MaxSdk* Current() { return engine::Service<MaxSdk>::TryCurrent(); }

  // Start-up. Initialize raises `initialized` once the SDK is ready; a second call while
  // starting or started changes nothing.
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetTestDeviceAdvertisingIds(std::vector<std::string> ids) = 0;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void ShowMediationDebugger() = 0;

  // Privacy: whether the user agreed to personalised ads, and the CCPA do-not-sell choice.
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;

  // Full-screen ads. Load asks for one ad of the unit (nothing happens while one is loading
  // or ready); IsReady has no side effects and may be asked every frame; Show puts the
  // ready ad on screen with the placement and custom data it reports back.
  virtual void Load(FullscreenFormat format, std::string_view adUnitId) = 0;
  virtual bool IsReady(FullscreenFormat format, std::string_view adUnitId) const = 0;
  virtual void Show(FullscreenFormat format, std::string_view adUnitId, std::string_view placement,
                    std::string_view customData) = 0;

  // Banner views, one per ad-unit id. Creating starts loading (and refreshing) at once; the
  // settings apply to the created view; a view starts hidden. The width is in
  // density-independent pixels (dp, 160 to the inch), as banner sizes are given.
  virtual void CreateBanner(std::string_view adUnitId, AdViewPosition position) = 0;
  virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                       std::string_view value) = 0;
  virtual void SetBannerWidth(std::string_view adUnitId, float width) = 0;
  virtual void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  // The banner's height in screen pixels; 0 when no banner of that unit exists.
  virtual float BannerHeight(std::string_view adUnitId) const = 0;

  // MREC views (300 x 250), one per ad-unit id, as banners.
  virtual void CreateMRec(std::string_view adUnitId, AdViewPosition position) = 0;
  virtual void ShowMRec(std::string_view adUnitId) = 0;
  virtual void HideMRec(std::string_view adUnitId) = 0;
  virtual void DestroyMRec(std::string_view adUnitId) = 0;

  virtual bool IsTablet() const = 0;

  // SDK-wide events.
  engine::Signal<const SdkConfiguration&> initialized;
  FullscreenAdEvents interstitial;
  FullscreenAdEvents rewarded;
  FullscreenAdEvents appOpen;
  AdViewEvents banner;
  AdViewEvents mrec;

  FullscreenAdEvents& events(FullscreenFormat format);

 protected:
  MaxSdk() = default;
  MaxSdk(const MaxSdk&) = delete;
  MaxSdk& operator=(const MaxSdk&) = delete;
};

}  // namespace sdk::max
