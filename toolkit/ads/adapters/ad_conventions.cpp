/*
 * Gathers the rules that ad adapters share: which ad unit ids apply, whether a load may start, how
 * long to wait before a retry, and how events and payments are described. RemoteAdKey fetches the
 * record that ResolveAdUnits lays over the configured ids, and GateLoad refuses an id that is
 * still empty. Nothing is kept here between calls: retry counters, reload flags and show stamps
 * belong to the caller.
 */
#include "toolkit/ads/adapters/ad_conventions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "toolkit/common/device_utility.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit {

// Gives nullopt when there is no Android entry. A remote id wins only if it is not empty: with
// banner_id "b-1" and an empty rewarded_id, the banner changes and the rewarded id stays as
// configured. The app id and directedForChildren come from the settings alone.
std::optional<ResolvedAdUnits> ResolveAdUnits(const std::vector<PlatformSettings>& platforms,
                                              SupportedAdvertisers network,
                                              const std::optional<AdKey>& remote) {
  const PlatformSettings* entry = FindAndroidEntry(platforms);
  if (!entry) return std::nullopt;
  ResolvedAdUnits ids;
  ids.appId = entry->appId.id;
  ids.banner = entry->idBanner.id;
  ids.interstitial = entry->idInterstitial.id;
  ids.rewarded = entry->idRewarded.id;
  ids.appOpen = entry->idAppOpen.id;
  ids.native = entry->idNative.id;
  ids.mrec = entry->idMrec.id;
  ids.directedForChildren = entry->directedForChildren;
  if (remote) {
    auto take = [](std::string& id, const std::string& value) {
      if (!value.empty()) id = value;
    };
    take(ids.interstitial, remote->interstitial_id);
    take(ids.banner, remote->banner_id);
    take(ids.rewarded, remote->rewarded_id);
    take(ids.appOpen, remote->app_open_id);
    // Native ids are overridden for Admob only and mrec ids for AppLovin only; on another network
    // the configured id stands, whatever the record holds.
    if (network == SupportedAdvertisers::Admob) take(ids.native, remote->native_id);
    if (network == SupportedAdvertisers::AppLovin) take(ids.mrec, remote->mrec_id);
  }
  return ids;
}

// Any network other than Admob gets the AppLovin record. The result is a copy, empty when there is
// no store or no record yet.
std::optional<AdKey> RemoteAdKey(SupportedAdvertisers network) {
  const KobuRemoteConfig* store = KobuRemoteConfig::Instance();
  if (!store) return std::nullopt;
  return network == SupportedAdvertisers::Admob ? store->AdmobKey : store->ApplovinKey;
}

std::string TestDeviceId(bool enableTestAllDevices) {
  return enableTestAllDevices ? DeviceUtility::GetTestDeviceId() : std::string();
}

bool IsOnline() {
  return KobuCommon::IsInternetAvailability();
}

// The id is tested first, so a unit without one never asks for a reload. The flag is only ever set
// here; clearing it is up to the caller.
LoadGate GateLoad(const std::string& id, bool& reloadWhenOnline) {
  if (id.empty()) return LoadGate::NoId;
  if (!IsOnline()) {
    reloadWhenOnline = true;
    return LoadGate::Offline;
  }
  return LoadGate::Go;
}

// The clamp keeps the factor between 1 and 64 and the shift valid for a negative counter. Counter
// 3, base 2 and extra 2.5 give 2.5 + 2 * 8 = 18.5.
float RetryWait(int counter, float base, float extraWait) {
  const int exponent = std::clamp(counter, 0, 6);
  return extraWait + base * static_cast<float>(1 << exponent);
}

// The counter goes up before the wait is worked out, so the first retry from 0 already waits twice
// the base. Once the limit is reached the counter is left alone, and retries resume only after the
// caller lowers it.
std::optional<float> NextRetryWait(int& counter, int maxRetryCount, float base, float extraWait) {
  if (counter >= maxRetryCount) return std::nullopt;
  ++counter;
  return RetryWait(counter, base, extraWait);
}

namespace {
// A negative stamp means nothing has been stamped yet and gives 0. Fractions of a millisecond are
// dropped.
std::int64_t MillisSince(double stamp, double now) {
  if (stamp < 0) return 0;
  return static_cast<std::int64_t>((now - stamp) * 1000.0);
}
}  // namespace

// Open and Close share one stamp, so they must alternate: Open at 10, Close at 25 and Open at 60
// return 15000 ms shown, then 35000 ms since the last close.
std::int64_t ShowStamp::Open(double now) {
  const std::int64_t ms = MillisSince(stamp, now);
  stamp = now;
  return ms;
}

std::int64_t ShowStamp::Close(double now) {
  const std::int64_t ms = MillisSince(stamp, now);
  stamp = now;
  return ms;
}

double RealNow() {
  return engine::Time::realtimeSinceStartup();
}

AdEventData MakeEvent(SupportedAdvertisers network, std::string_view action,
                      const std::string& adUnit, const std::string& adSource) {
  AdEventData data;
  data.AdPlatForm = std::string(MemberName(network));
  data.AdAction = std::string(action);
  data.AdUnitName = adUnit;
  data.AdSource = adSource;
  return data;
}

// Cuts at the first byte of the code point past the limit, so no UTF-8 character is split. A
// message exactly at the limit is returned whole.
std::string ConvertErrorMessage(std::string_view errorMessage) {
  if (errorMessage.empty()) return "Value of ErrorMessage is null";
  std::size_t codePoints = 0;
  for (std::size_t i = 0; i < errorMessage.size(); ++i) {
    const auto byte = static_cast<unsigned char>(errorMessage[i]);
    // Continuation bytes belong to the code point begun before them.
    if ((byte & 0xC0) == 0x80) continue;
    if (codePoints == kErrorMessageCodePoints) return std::string(errorMessage.substr(0, i));
    ++codePoints;
  }
  return std::string(errorMessage);
}

// DefaultValue keeps the unit the amount arrived in, here micros: 2500000 gives a Value of 2.5.
AdPaidData AdmobPaidData(std::int64_t micros, std::string currencyCode, std::string precision,
                         std::string adUnit, std::string adSource) {
  AdPaidData paid;
  paid.DefaultValue = static_cast<double>(micros);
  paid.Value = static_cast<double>(micros) / 1e6;
  paid.MicroValue = static_cast<double>(micros);
  paid.CurrencyCode = std::move(currencyCode);
  paid.Precision = std::move(precision);
  paid.AdUnit = std::move(adUnit);
  paid.Mediation = std::move(adSource);
  return paid;
}

// The amount arrives in whole dollars, so the micros are derived: 0.5 gives a MicroValue of
// 500000.
AdPaidData AppLovinPaidData(double usd, std::string precision, std::string adUnit,
                            std::string networkName) {
  AdPaidData paid;
  paid.DefaultValue = usd;
  paid.Value = usd;
  paid.MicroValue = usd * 1e6;
  paid.CurrencyCode = "USD";
  paid.Precision = std::move(precision);
  paid.AdUnit = std::move(adUnit);
  paid.Mediation = std::move(networkName);
  return paid;
}

}  // namespace KobuToolKit
