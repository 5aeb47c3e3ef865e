// What every ad adapter does alike: the Android platform entry and its ad-unit ids with the
// remote AdKey override, the test-device id, load gating while offline, the retry rule, the
// show-time stamps behind AdDistance / AdDuration, revenue conversion into AdPaidData and
// the shortening of SDK error messages. Plain functions and small value types; no state of
// their own beyond what the adapter holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ads/adapters/ad_records.h"
#include "toolkit/ads/adapters/ad_settings_records.h"
#include "toolkit/ads/adapters/ad_types.h"
#include "toolkit/remote_config/ad_key.h"

namespace KobuToolKit {

// --- Identifiers -------------------------------------------------------------------------

// The ids one adapter uses, resolved once at InitializeAds. An empty id leaves its format
// silent (no loads, no events, never available).
struct ResolvedAdUnits {
  std::string appId;
  std::string banner;
  std::string interstitial;
  std::string rewarded;
  std::string appOpen;
  std::string native;  // AdMob's slot
  std::string mrec;    // AppLovin's slot
  bool directedForChildren = false;
};

// The first Android entry's ids; every non-empty member of `remote` replaces its format's id
// (AdMob takes native_id, AppLovin mrec_id; the other network's slot is left as authored).
// None when the list has no Android entry: the network then does not start.
std::optional<ResolvedAdUnits> ResolveAdUnits(const std::vector<PlatformSettings>& platforms,
                                              SupportedAdvertisers network,
                                              const std::optional<AdKey>& remote);
// The remote record of `network` from the remote config store, none when the store does not
// exist or holds none.
std::optional<AdKey> RemoteAdKey(SupportedAdvertisers network);

// The one test-device id an adapter registers: this device's id when the manager's
// enableTestAllDevices is on, else "".
std::string TestDeviceId(bool enableTestAllDevices);

// --- Loading -----------------------------------------------------------------------------

enum class LoadGate { Go, NoId, Offline };

// Whether one load of a format may go ahead. NoId: the id is empty, nothing happens.
// Offline: `reloadWhenOnline` is set, and the caller returns (the per-frame step reloads the
// format on the first online frame; AppLovin also sets its counter to 0).
LoadGate GateLoad(const std::string& id, bool& reloadWhenOnline);

// Whether the toolkit's connectivity watch reports the device online.
bool IsOnline();

// The retry rule after a failed load. With the counter below `maxRetryCount`: adds 1 and
// returns the wait, extraWait + base x 2^min(6, counter) seconds (AdMob base 1 s, AppLovin
// 20 s). Otherwise none, and the counter stays.
std::optional<float> NextRetryWait(int& counter, int maxRetryCount, float base, float extraWait);
// The wait alone, for a counter already advanced.
float RetryWait(int counter, float base, float extraWait);

inline constexpr float kAdmobRetryBase = 1;
inline constexpr float kAppLovinRetryBase = 20;

// --- Event records -----------------------------------------------------------------------

// A format's show-time stamp, in real seconds since start-up (-1 = never): the "open" event
// measures AdDistance from the previous dismissal, the "closed" event AdDuration from the
// opening. Both restamp.
struct ShowStamp {
  double stamp = -1;
  // Milliseconds since the stamp (0 when never stamped); stamps now.
  std::int64_t Open(double now);
  std::int64_t Close(double now);
};

// The engine's real time in seconds since start-up (unaffected by the time scale).
double RealNow();

// A fresh record with the network, the unit, the action and (when given) the ad source.
AdEventData MakeEvent(SupportedAdvertisers network, std::string_view action,
                      const std::string& adUnit, const std::string& adSource = {});

// "Value of ErrorMessage is null" for an empty message; otherwise its first 90 code points
// (UTF-8 is never cut inside a character).
std::string ConvertErrorMessage(std::string_view errorMessage);
inline constexpr std::size_t kErrorMessageCodePoints = 90;

// --- Revenue -----------------------------------------------------------------------------

// AdMob gives whole micro-units, a currency code and a precision name ("Unknown",
// "Estimated", "PublisherProvided", "Precise"). Value = micros / 1e6 in double precision.
AdPaidData AdmobPaidData(std::int64_t micros, std::string currencyCode, std::string precision,
                         std::string adUnit, std::string adSource);
// AppLovin gives US dollars as a double and a precision text.
AdPaidData AppLovinPaidData(double usd, std::string precision, std::string adUnit,
                            std::string networkName);

}  // namespace KobuToolKit
