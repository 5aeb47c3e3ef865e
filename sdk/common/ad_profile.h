// How a sandbox ad network behaves: when its SDK is ready, what its consent platform asks and
// answers, and per format (or per ad unit) a list of outcomes taken one per load request, the
// last one repeating. Both sandbox networks read the same JSON form (a scenario's
// "networks" member, or a profile a test sets), each with its own defaults for what a
// member leaves out. Parsing is strict: an unknown member or a value of the wrong kind is an
// error that names it, so a mistyped scenario stops instead of running with defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The formats a profile names, spelled as the profile spells them.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Mrec, Native };
std::string_view ToString(AdFormat format);
std::optional<AdFormat> AdFormatFromString(std::string_view text);

// What an impression earns. A network reports it in its own form: AdMob as whole
// micro-units with a currency, AppLovin as US dollars; either form converts to the other.
struct AdPaidOutcome {
  std::int64_t micros = 0;
  std::string currency = "USD";
  // The precision as the network names it ("Precise", "estimated", ...).
  std::string precision;

  // US dollars (or units of `currency`): micros / 1,000,000.
  double Value() const { return static_cast<double>(micros) / 1e6; }
};

// A picture of a native ad: a sprite name (assets/sprites) and the size in pixels the network
// reports for it (0 when it reports none).
struct AdNativePicture {
  std::string texture;
  int width = 0;
  int height = 0;
};

// What a native ad shows. Empty texts and pictures are assets the ad lacks.
struct AdNativeAssets {
  std::string headline = "Bow Masters Arena";
  std::string body = "Draw, aim and split the apple in a hundred new arenas.";
  std::string callToAction = "Install";
  std::string advertiser = "Sandbox Games";
  std::string store = "Google Play";
  std::string price = "Free";
  // None: the ad carries no rating.
  std::optional<double> starRating = 4.5;
  std::string icon = "bow_5";
  std::string adChoices = "icon_play";
  std::vector<AdNativePicture> images{{"target_love_couple", 160, 128}};
};

// One load request's fate and, when it fills, how the ad behaves once shown. Times are
// seconds of real time: `after` from the request, the others from the moment the ad is on
// screen (expire_at from the moment the ad loaded).
struct AdOutcome {
  bool fill = true;
  double after = 0.5;
  // Load error when `fill` is false; empty or 0 take the network's own no-fill error.
  std::string error;
  std::optional<int> code;
  bool showOk = true;
  // Display error when `showOk` is false; empty takes the network's default.
  std::string showError;
  double onScreen = 2;
  // When the reward is earned; none means it never is (the ad closes without a reward
  // when on_screen is reached first, too).
  std::optional<double> rewardAt = 1.0;
  std::optional<double> clickAt;
  // A loaded ad that is not shown within this many seconds can no longer be shown.
  std::optional<double> expireAt;
  // None: the impression earns nothing and raises no paid event.
  std::optional<AdPaidOutcome> paid;
  // The network that served the fill, as the SDK names it; empty takes the network's own.
  std::string source;
  // A native fill's content (read by native loads only). For a native ad "on screen" is
  // its first registered view, so click_at counts from there.
  AdNativeAssets native;
};

// What a network fills in for members an outcome leaves out.
struct AdNetworkDefaults {
  std::string network;  // "Admob", "AppLovin"; names the network in error texts
  AdPaidOutcome paid;
  std::string source;  // the ad source of a fill that names none
  int noFillCode = 0;
  std::string noFillMessage;
  int offlineCode = 0;
  std::string offlineMessage;
  int showErrorCode = 0;
  std::string showErrorMessage;

  // 1000 micros "USD", precision "Precise", source "AdMob Network"; no fill 3 "No fill.", offline 2
  // "Network error.", show failure 1 "The ad failed to show.".
  static AdNetworkDefaults Admob();
  // 0.001 USD, precision "exact", source "APPLOVIN"; no fill 204 "No Fill", offline -1009 "No
  // network", show failure -23 "Ad failed to display".
  static AdNetworkDefaults AppLovin();
};

enum class ConsentRequirement { NotRequired, Required };
enum class ConsentAnswer { Accept, Deny };

struct AdNetworkProfile {
  // Seconds of real time from the SDK's start to its ready callback.
  double readyAfter = 0;
  ConsentRequirement consent = ConsentRequirement::NotRequired;
  ConsentAnswer answer = ConsentAnswer::Accept;
  // Seconds of real time between a shown banner's reloads; 0 never reloads.
  double bannerRefresh = 0;
  std::map<AdFormat, std::vector<AdOutcome>> formats;
  // Lists for single ad units; they take precedence over their format's list.
  std::map<std::string, std::vector<AdOutcome>, std::less<>> units;
  AdNetworkDefaults defaults;

  // The outcome of the `request`-th load (counting from 0) of `unit` of `format`: the
  // unit's list when it has one, else the format's, the last entry repeating. A format
  // without a list fills with every default.
  AdOutcome Outcome(AdFormat format, std::string_view unit, std::size_t request) const;

  // A profile whose every format fills with the defaults.
  static AdNetworkProfile Filling(AdNetworkDefaults defaults);

  // Reads the JSON form:
  //   {"ready_after": s, "consent": "not_required" | "required", "answer": "accept" | "deny",
  //    "banner_refresh": s,
  //    "Banner" | "Interstitial" | "Rewarded" | "AppOpen" | "Mrec" | "Native": [outcome...],
  //    "units": {"<ad unit id>": [outcome...]}}
  // an outcome being {"fill", "after", "error", "code", "show", "show_error", "on_screen",
  // "reward_at", "click_at", "expire_at", "paid", "source", "assets"} (reward_at, click_at,
  // expire_at and paid may be null; paid is {"micros", "currency", "precision"} or {"usd",
  // "precision"}; assets, a native ad's content, is {"headline", "body", "cta", "advertiser",
  // "store", "price", "rating" (a number or null), "icon", "ad_choices" (sprite names, "" for
  // none), "images": [{"texture", "width", "height"}...]}, each member optional). A
  // single outcome object stands for a list of one. None, with `error` naming the member (as
  // `where`.Interstitial[1].fil), when the form is broken.
  static std::optional<AdNetworkProfile> Parse(const nlohmann::json& json,
                                               AdNetworkDefaults defaults, std::string_view where,
                                               std::string* error);
};

}  // namespace sdk
