// Sections:
//  [instance]    class-wide instance, custom registrations, typed getters
//  [initialize]  merge, published defaults
//  [fetch]       connectivity probe, fetch, activation, grace timer, settlement
//  [reading]     the ad-key pass and the custom-key pass
//  [logging]
#include "toolkit/remote_config/kobu_remote_config.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/platform/http_client.h"
#include "sdk/firebase/remote_config.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"
#include "toolkit/remote_config/firebase_settings.h"
#include "toolkit/remote_config/loggable_text.h"
#include "toolkit/remote_config/runtime_text.h"

namespace KobuToolKit {
namespace {

using K = KobuRemoteConfigKey;
using sdk::firebase::RemoteConfig;

// Builds an owned string from the key's name for the defaults list that InitializeRemote hands to
// the service.
std::string Name(K key) {
  return std::string(ToString(key));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [instance]

KobuRemoteConfig* KobuRemoteConfig::CreateSingleton() {
  // No store is made on demand; the caller gets null.
  return nullptr;
}

// Registers a key with its starting text and reports whether it was taken. The first registration
// wins: after "lives" with "3", a second call for "lives" with "5" returns false and the text
// stays "3". The getters look only in customRemoteConfigs, so an entry becomes readable once
// Initialize has merged it, and registrations belong before that call.
bool KobuRemoteConfig::SetRuntimeCustomConfig(std::string_view key, std::string_view value) {
  if (key.empty()) {
    LogDebug("[ERROR] Set Runtime Remote Config Key is Null Or Empty");
    return false;
  }
  // Created on the first registration; while it is absent, Initialize skips the runtime part of
  // the merge.
  if (!runtimeCustomRemoteConfigs) runtimeCustomRemoteConfigs.emplace();
  for (const CustomRemoteConfigPtr& entry : *runtimeCustomRemoteConfigs) {
    // Keys are compared exactly, so "Lives" and "lives" count as two different keys.
    if (entry->key == key) {
      LogDebug(fmt::format("ERROR: Set Runtime Remote Config Duplicate Key {}", key));
      return false;
    }
  }
  runtimeCustomRemoteConfigs->push_back(std::make_shared<CustomRemoteConfig>(
      CustomRemoteConfig{std::string(key), std::string(value)}));
  return true;
}

// The overloads turn their argument into text and drop the result of the registration, so a
// refused key shows up only as a debug line.
void KobuRemoteConfig::SetDefault(std::string_view key, std::string_view value) {
  SetRuntimeCustomConfig(key, value);
}
// Needed beside the bool overload: a string literal converts to bool by a standard conversion,
// which C++ prefers over the conversion to string_view, so without this one a literal would be
// registered as a switch. A null pointer is registered as empty text.
void KobuRemoteConfig::SetDefault(std::string_view key, const char* value) {
  SetRuntimeCustomConfig(key, value ? std::string_view(value) : std::string_view());
}
// An exact match for plain ints. With only the 64-bit, bool and float overloads, an int argument
// would convert equally well to each of them and the call would be ambiguous.
void KobuRemoteConfig::SetDefault(std::string_view key, int value) {
  SetRuntimeCustomConfig(key, RuntimeText::FromInt(value));
}
void KobuRemoteConfig::SetDefault(std::string_view key, std::int64_t value) {
  SetRuntimeCustomConfig(key, RuntimeText::FromInt(value));
}
void KobuRemoteConfig::SetDefault(std::string_view key, bool value) {
  SetRuntimeCustomConfig(key, RuntimeText::FromBool(value));
}
void KobuRemoteConfig::SetDefault(std::string_view key, float value) {
  SetRuntimeCustomConfig(key, RuntimeText::FromFloat(value));
}

// Searches the merged list, so it finds nothing until a merge has been done. The pointer is
// borrowed from the list's entry: don't keep it across a new Initialize, which replaces the list.
const CustomRemoteConfig* KobuRemoteConfig::FindCustom(std::string_view key) const {
  if (!customRemoteConfigs) return nullptr;
  for (const CustomRemoteConfigPtr& entry : *customRemoteConfigs) {
    if (entry->key == key) return entry.get();
  }
  return nullptr;
}

// Shared body of the typed getters, which differ only in the converter and in the wording of the
// error. A missing key and a malformed value are treated differently: the first gives a zero
// value, the second is logged and thrown, so callers must expect CustomRemoteConfigError.
template <class T>
T KobuRemoteConfig::ConvertCustom(std::string_view key, std::string_view typeName,
                                  std::optional<T> (*convert)(std::string_view)) const {
  const CustomRemoteConfig* entry = FindCustom(key);
  // Gives 0, 0.0 or false, which a caller cannot tell apart from a key that really holds that
  // value.
  if (!entry) return T{};
  // The condition tests whether the conversion succeeded, not the converted value, so a valid 0 or
  // false is returned like any other.
  if (const std::optional<T> value = convert(entry->value)) return *value;
  engine::Log::Error("Remote Config: the custom key '{}' does not hold {}", key, typeName);
  throw CustomRemoteConfigError(
      fmt::format("the custom remote config key '{}' does not hold {}", key, typeName));
}

// The conversion runs anew on each call against the entry's current text, so the result can change
// after ReadCustomKeys has stored the service's values.
std::int32_t KobuRemoteConfig::GetIntCustomConfig(std::string_view key) const {
  return ConvertCustom<std::int32_t>(key, "an int", &RuntimeText::ToInt32);
}
std::int64_t KobuRemoteConfig::GetLongCustomConfig(std::string_view key) const {
  return ConvertCustom<std::int64_t>(key, "a long", &RuntimeText::ToInt64);
}
double KobuRemoteConfig::GetDoubleCustomConfig(std::string_view key) const {
  return ConvertCustom<double>(key, "a double", &RuntimeText::ToDouble);
}
float KobuRemoteConfig::GetFloatCustomConfig(std::string_view key) const {
  return ConvertCustom<float>(key, "a float", &RuntimeText::ToFloat);
}
bool KobuRemoteConfig::GetBoolCustomConfig(std::string_view key) const {
  return ConvertCustom<bool>(key, "a bool (True or False)", &RuntimeText::ToBool);
}
// Needs no conversion and so never reports a malformed value. Unlike the numeric getters it tells
// a missing key (nullopt) from one whose text is empty.
std::optional<std::string> KobuRemoteConfig::GetStringCustomConfig(std::string_view key) const {
  if (const CustomRemoteConfig* entry = FindCustom(key)) return entry->value;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// [initialize]

void KobuRemoteConfig::Initialize() {
  // Run this before InitializeRemote, which publishes what is gathered here: the ad settings, the
  // merged custom keys and the notification default. The asset is copied into the store, and the
  // reset drops a copy left by an earlier call.
  if (const AdSettingsView* asset =
          engine::Resources::Load<AdSettingsView>(AdSettingsView::kAssetName)) {
    adSettings = *asset;
  } else {
    adSettings.reset();
  }
  const FirebaseSettings* firebase =
      engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName);
  // The merge depends on the ad settings. Without them customRemoteConfigs keeps the state it had
  // before this call, and neither runtime nor editor keys are added.
  if (!adSettings) {
    engine::Log::Error(
        "===> Kobu Ads Plugin is not properly configured. Go to KobuPlugins > Mobile Ads to set "
        "up the plugin. See the documentation");
  } else {
    engine::Log::Info("===> Kobu ADS success!");
    CustomRemoteConfigList merged;
    // Looks through what has been merged so far, which is why the order of the two loops below
    // decides who wins a shared key.
    auto taken = [&merged](const std::string& key) {
      for (const CustomRemoteConfigPtr& entry : merged) {
        if (entry->key == key) return true;
      }
      return false;
    };
    // Runtime registrations go in first and so take precedence over the editor's. With "speed"
    // registered as "2" in code and listed as "3" in the asset, the merged list holds "2" and the
    // editor's entry is only logged.
    if (runtimeCustomRemoteConfigs) {
      for (const CustomRemoteConfigPtr& entry : *runtimeCustomRemoteConfigs) {
        if (taken(entry->key)) {
          LogDebug(fmt::format("ERROR: Runtime Remote Config Duplicate Key {}", entry->key));
          continue;
        }
        merged.push_back(entry);
      }
    }
    if (firebase) {
      for (const CustomRemoteConfigPtr& entry : firebase->CustomRemoteConfigs) {
        // An entry without a key cannot be published or read; the asset holds a blank row.
        if (!entry || entry->key.empty()) continue;
        if (taken(entry->key)) {
          LogDebug(fmt::format("ERROR: Editor Remote Config Duplicate Key {}", entry->key));
          continue;
        }
        merged.push_back(entry);
      }
    }
    // Put in place as a whole after both sources are merged, so a repeated call replaces the list
    // instead of appending to it.
    customRemoteConfigs = std::move(merged);
  }
  // Set outside the branch above, so the Firebase asset's switch counts even when the ad settings
  // are missing. Without the Firebase asset it is false.
  NotificationPermissionsAndroid = firebase && firebase->notificationPermissionsAndroid;
}

void KobuRemoteConfig::InitializeRemote() {
  // Starts a chain that continues in callbacks: defaults are set, connectivity is probed, then the
  // store either fetches and activates or just reads what the service has. SetFetchDone closes the
  // chain and tells the listeners.
  LogDebugGameProces("Remote Config", "Initialize");

  sdk::firebase::ConfigDefaults defaults;
  if (customRemoteConfigs) {
    for (const CustomRemoteConfigPtr& entry : *customRemoteConfigs) {
      // Publishing the entry's own text as the default lets the service answer for a key that the
      // server does not set; ReadCustomKeys later writes the service's answer back into the same
      // entry.
      defaults.emplace_back(entry->key, entry->value);
      LogDebug(fmt::format("Custom Remote Config {} {}", entry->key, LoggableText(entry->value)));
    }
  }
  // Without the asset every interval, retry and time key is 0 and every switch false.
  const AdSettingsView fallback = [] {
    // A new view starts with the asset's defaults, such as 5 for IntervalBetweenAppOpen, 10 for
    // MaxRetryLoadAd and true for enableLoadingShow, so these have to be cleared one by one. A
    // numeric or bool field added to the view and published below needs clearing here too.
    AdSettingsView v;
    v.IntervalAppOpenFromStart = v.IntervalBetweenAppOpen = v.IntervalBetweenAppOpenInterstitial =
        v.IntervalBetweenAppOpenRewarded = v.IntervalInterstitialFromStart =
            v.IntervalBetweenInterstitial = v.IntervalBetweenInterstitialRewarded =
                v.IntervalBetweenInterstitialAppOpen = 0;
    v.MaxRetryLoadAd = 0;
    v.WaitAdditionRetryLoadAd = v.timeLoadingShow = 0;
    v.intervalCollapsibleBannerFromStart = v.intervalBetweenCollapsibleBanner = 0;
    v.enableLoadingShow = v.enableCustomLoadingShow = v.useAdmobCollapsibleBanner = false;
    v.hideBannerWhenShowAppOpen = v.hideBannerWhenShowInterstitial = v.hideBannerWhenShowRewarded =
        false;
    return v;
  }();
  const AdSettingsView& ads = adSettings ? *adSettings : fallback;
  // The three texts are not taken from the fallback view: without the asset the store's own
  // current members are published instead.
  const std::string bannerType = adSettings ? ads.bannerType : BannerType;
  const std::string bannerPosition = adSettings ? ads.bannerPosition : BannerPosition;
  const std::string mrecPosition = adSettings ? ads.mrecPosition : MrecPosition;

  // The type of the value passed in matters, since it is what the service receives as the default:
  // float, bool, 64-bit integer or string.
  auto add = [&defaults](K key, sdk::firebase::DefaultValue value) {
    defaults.emplace_back(Name(key), std::move(value));
  };
  add(K::interval_appopen_from_start, ads.IntervalAppOpenFromStart);
  add(K::interval_between_appopen, ads.IntervalBetweenAppOpen);
  add(K::interval_between_appopen_interstitial, ads.IntervalBetweenAppOpenInterstitial);
  add(K::interval_between_appopen_rewarded, ads.IntervalBetweenAppOpenRewarded);
  add(K::banner_type, bannerType);
  add(K::banner_position, bannerPosition);
  add(K::use_collapsible_banner, ads.useAdmobCollapsibleBanner);
  add(K::interval_collapsible_banner_from_start, ads.intervalCollapsibleBannerFromStart);
  add(K::hide_banner_when_show_appopen, ads.hideBannerWhenShowAppOpen);
  add(K::hide_banner_when_show_interstitial, ads.hideBannerWhenShowInterstitial);
  add(K::hide_banner_when_show_rewarded, ads.hideBannerWhenShowRewarded);
  add(K::interval_beetween_collasible_banner, ads.intervalBetweenCollapsibleBanner);
  add(K::mrec_position, mrecPosition);
  add(K::interval_interstitial_from_start, ads.IntervalInterstitialFromStart);
  add(K::interval_between_interstitial, ads.IntervalBetweenInterstitial);
  add(K::interval_between_interstitial_rewarded, ads.IntervalBetweenInterstitialRewarded);
  add(K::interval_between_interstitial_appopen, ads.IntervalBetweenInterstitialAppOpen);
  // Widened explicitly to 64 bits; the braces accept only a conversion that cannot lose a value.
  add(K::max_retry_load_ad, std::int64_t{ads.MaxRetryLoadAd});
  add(K::wait_addition_retry_load_ad, ads.WaitAdditionRetryLoadAd);
  add(K::enable_show_loading_ads, ads.enableLoadingShow);
  add(K::enable_custom_show_loading, ads.enableCustomLoadingShow);
  add(K::time_show_loading_ads, ads.timeLoadingShow);
  // The asset's own texts for the ad-unit records and the ad order are not used here, while
  // GetDefaultRemoteConfig does export them.
  add(K::admob_key, std::string());
  add(K::applovin_key, std::string());
  add(K::ads_order, std::string());
  add(K::rate_order, std::string());
  add(K::notification_permissions_android, NotificationPermissionsAndroid);
  // The connectivity defaults are the current values of the shared common config, and ReadAdKeys
  // later writes the service's answers to those same variables.
  add(K::enable_network_reachable, KobuCommonConfig::EnableNetworkReachable);
  add(K::enable_internet_connection, KobuCommonConfig::EnableInternetConnection);
  add(K::interval_check_internet_connection,
      std::int64_t{KobuCommonConfig::IntervalCheckInternetConnection});

  // Goes straight to KobuDebugLog, so these two lines depend on the global switch and not on this
  // store's EnableDebug.
  if (!KobuCommonConst::DisableAllDebugLog) {
    KobuDebugLog::LogDebugGameProces("Remote Config", "Import default data");
    KobuDebugLog::LogDebugGameProces("Remote Config", "Set Real Time remote");
  }
  // Probing waits for this callback so that the later reading passes have defaults to fall back
  // on. The task result is not looked at, so the probe starts even if setting them failed. The Ref
  // is checked inside the callback because the store may be gone by then.
  RemoteConfig::DefaultInstance().SetDefaultsAsync(
      defaults, [self = engine::Ref<KobuRemoteConfig>(this)](const sdk::firebase::TaskResult&) {
        KobuRemoteConfig* store = self.get();
        if (!store) return;
        store->LogDebug("RemoteConfig configured and ready!");
        store->StartRoutine(store->ProbeConnectivity());
      });
}

// ---------------------------------------------------------------------------------------
// [fetch]

engine::Routine KobuRemoteConfig::ProbeConnectivity() {
  struct Probe {
    bool done = false;
    bool online = false;
  };
  // Releases the request however the routine ends, also when its object goes away first.
  struct Release {
    engine::HttpHandle handle;
    ~Release() { handle.Cancel(); }
  };
  // Owned by both the routine and the HTTP callback, so the callback has valid memory to write to
  // whichever of the two goes first.
  const auto probe = std::make_shared<Probe>();
  const std::vector<std::string>& domains = KobuCommonConfig::DomainsCheckInternet();
  // Only the first configured domain is probed. The constant covers an empty list, on which
  // front() would be undefined behaviour.
  const std::string url = domains.empty()
                              ? std::string(KobuCommonConfig::kDefaultDomainCheckInternet)
                              : domains.front();
  // The guard must be a named local: a temporary would be destroyed at the end of the statement
  // and cancel the request it had just started.
  Release request{
      engine::Http::Get(url, kProbeTimeoutSeconds, [probe](const engine::HttpResult& result) {
        probe->done = true;
        probe->online = result.ok();
      })};
  const auto answered = [probe] { return probe->done; };
  // The wait has no limit of its own and relies on the request calling back, with either an answer
  // or a failure such as its timeout.
  co_await engine::Wait::Until(answered);
  // Offline, the fetch is skipped and the store reads what the service holds already, so listeners
  // still get their signal.
  if (probe->online) {
    Fetch();
  } else {
    LogDebug("RemoteConfig error with no internet!");
    ReadAndSettle();
  }
}

void KobuRemoteConfig::Fetch() {
  LogDebug("Fetching data...");
  RemoteConfig& service = RemoteConfig::DefaultInstance();
  // The timeout is kept in seconds and passed in milliseconds, so 10 seconds would go in as 10000.
  // The call is not waited for before the fetch starts.
  service.SetConfigSettingsAsync(
      sdk::firebase::ConfigSettings{static_cast<std::uint64_t>(kFetchTimeoutSeconds * 1000), 0});
  // A cache expiration of zero asks for fresh data, even if an earlier fetch was recent.
  service.FetchAsync(
      0.0, [self = engine::Ref<KobuRemoteConfig>(this)](const sdk::firebase::TaskResult& task) {
        if (KobuRemoteConfig* store = self.get()) store->OnFetchCompleted(task);
      });
}

void KobuRemoteConfig::OnFetchCompleted(const sdk::firebase::TaskResult& task) {
  // The task's state only picks the log line. What happens next is decided by the service's last
  // fetch status further down.
  if (task.IsCanceled()) {
    LogDebug("Fetch canceled.");
  } else if (task.IsFaulted()) {
    LogDebug("Fetch encountered an error.");
  } else {
    LogDebug("Fetch completed successfully!");
  }
  // Started before the activation request, so that if its callback is late or never comes, the
  // timer still reads the values and settles. It does not limit the fetch itself, which has ended
  // by now.
  StartRoutine(GraceTimer());

  RemoteConfig& service = RemoteConfig::DefaultInstance();
  const sdk::firebase::ConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case sdk::firebase::LastFetchStatus::Success:
      // Only this branch waits for another callback; the other two settle at once, without a
      // reading pass. The result and the flag are ignored, so OnActivated runs even when the
      // activation changed nothing.
      service.ActivateAsync(
          [self = engine::Ref<KobuRemoteConfig>(this)](const sdk::firebase::TaskResult&, bool) {
            if (KobuRemoteConfig* store = self.get()) store->OnActivated();
          });
      break;
    case sdk::firebase::LastFetchStatus::Pending:
      LogDebug("Latest Fetch call still pending.");
      SetFetchDone();
      break;
    case sdk::firebase::LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case sdk::firebase::FetchFailureReason::Throttled:
          LogDebug("Fetch throttled until " +
                   sdk::firebase::FormatCalendarTime(info.throttledEndTime));
          break;
        case sdk::firebase::FetchFailureReason::Error:
          LogDebug("Fetch failed for unknown reason");
          break;
        case sdk::firebase::FetchFailureReason::Invalid:
          break;
      }
      // Shared by all the failure reasons: the inner breaks leave only the inner switch and end up
      // here.
      SetFetchDone();
      break;
  }
}

void KobuRemoteConfig::OnActivated() {
  // Must be set before ReadAdKeys, which checks it to decide whether to log the values it has
  // read.
  isFetchSuccess = true;
  ReadAdKeys();
  ReadCustomKeys();
  // If the grace timer has settled first, the passes above still refresh the fields, but this call
  // does nothing and listeners are not told a second time.
  SetFetchDone();
  LogDebug(fmt::format(
      "Remote data loaded and ready (last fetch time {}).",
      sdk::firebase::FormatCalendarTime(RemoteConfig::DefaultInstance().Info().fetchTime)));
}

engine::Routine KobuRemoteConfig::GraceTimer() {
  // Counted in real time, so a paused or slowed game does not hold it back.
  co_await engine::Wait::RealSeconds(kGraceSeconds);
  // Checked after the wait, because the activation may have settled the store in the meantime;
  // then there is nothing left to do.
  if (!isSetFetchDone) ReadAndSettle();
}

void KobuRemoteConfig::ReadAndSettle() {
  // Both passes come before the signal, so that handlers of OnFetchDone find the values in place.
  // Used when there is no activation to wait for or it has taken too long; isFetchSuccess stays as
  // it is.
  ReadAdKeys();
  ReadCustomKeys();
  SetFetchDone();
}

void KobuRemoteConfig::SetFetchDone() {
  // Activation, the grace timer and the failure branches can all arrive here, and the first one
  // wins. The flag is set before the event is raised, so a handler that leads back here cannot
  // raise it again.
  if (isSetFetchDone) return;
  isSetFetchDone = true;
  LogDebugGameProces("Remote Config", "Fetch Done");
  // Set ahead of the event, so a handler that checks it already sees true.
  isFetchDone = true;
  OnFetchDone.Raise();
}

// ---------------------------------------------------------------------------------------
// [reading]

namespace {

// One pass over the service's values. A value the service cannot read as its key's type is
// logged and leaves its field alone; the pass goes on with the next key, so one bad value
// never holds back the others.
class AdKeyPass {
 public:
  // Keeps a reference only, so a pass must not outlive the service. ReadAdKeys makes one on the
  // stack for each run.
  explicit AdKeyPass(const RemoteConfig& service) : service_(service) {}

  // Has no refusal path: the caller gets the text as it is, and an empty one replaces what the
  // field held.
  std::string Text(K key) const { return service_.GetValue(ToString(key)).StringValue(); }

  void Bool(K key, bool& field) const {
    // Tests whether the value could be read, not whether it is true, so a remote false does reach
    // the field.
    if (const auto value = service_.GetValue(ToString(key)).BooleanValue()) {
      field = *value;
    } else {
      Refuse(key, "a bool");
    }
  }

  void Seconds(K key, float& field) const {
    // Reads whole seconds and stores them as float: a remote 30 becomes 30.0.
    if (const auto value = service_.GetValue(ToString(key)).LongValue()) {
      field = static_cast<float>(*value);
    } else {
      Refuse(key, "an integer");
    }
  }

  void Int32(K key, std::int32_t& field) const {
    const auto value = service_.GetValue(ToString(key)).LongValue();
    // The range is checked before the cast, which would otherwise change the number silently. For
    // example, 3000000000 exceeds the limit of 2147483647, so it is refused and the field keeps
    // its value.
    if (value && *value >= std::numeric_limits<std::int32_t>::min() &&
        *value <= std::numeric_limits<std::int32_t>::max()) {
      field = static_cast<std::int32_t>(*value);
    } else {
      Refuse(key, "a 32-bit integer");
    }
  }

  void Record(K key, std::optional<AdKey>& field) const {
    const std::string text = Text(key);
    // Empty text means that no record was given and is not logged as an error. It also means that
    // emptying the remote value does not clear a record read earlier.
    if (text.empty()) return;
    std::string why;
    if (std::optional<AdKey> parsed = AdKey::Parse(text, &why)) {
      // Assigned only after a complete parse, so a malformed record never replaces a working one.
      field = std::move(parsed);
    } else {
      engine::Log::Error(
          "Remote Config: '{}' is not an ad-unit record ({}); it keeps its previous value",
          ToString(key), why);
    }
  }

 private:
  static void Refuse(K key, std::string_view type) {
    engine::Log::Error("Remote Config: '{}' cannot be read as {}; it keeps its previous value",
                       ToString(key), type);
  }

  const RemoteConfig& service_;
};

}  // namespace

void KobuRemoteConfig::ReadAdKeys() {
  LogDebug("== Init Mobile Ads Remote Config ==");
  // The pass does not ask where a value comes from: after an activation it sees the fetched
  // values, offline the defaults or whatever the service had before. It can safely be repeated,
  // since it only overwrites fields.
  const AdKeyPass pass(RemoteConfig::DefaultInstance());
  pass.Record(K::admob_key, AdmobKey);
  pass.Record(K::applovin_key, ApplovinKey);
  // Plain texts are taken over unparsed, so a malformed order document is not noticed here.
  AdOrderJson = pass.Text(K::ads_order);
  RateOrderJson = pass.Text(K::rate_order);
  // Replaces the default that Initialize took from the Firebase asset.
  pass.Bool(K::notification_permissions_android, NotificationPermissionsAndroid);
  pass.Seconds(K::interval_appopen_from_start, IntervalAppOpenFromStart);
  pass.Seconds(K::interval_between_appopen, IntervalBetweenAppOpen);
  pass.Seconds(K::interval_between_appopen_interstitial, IntervalBetweenAppOpenInterstitial);
  pass.Seconds(K::interval_between_appopen_rewarded, IntervalBetweenAppOpenRewarded);
  pass.Seconds(K::interval_interstitial_from_start, IntervalInterstitialFromStart);
  pass.Seconds(K::interval_between_interstitial, IntervalBetweenInterstitial);
  pass.Seconds(K::interval_between_interstitial_appopen, IntervalBetweenInterstitialAppOpen);
  pass.Seconds(K::interval_between_interstitial_rewarded, IntervalBetweenInterstitialRewarded);
  pass.Int32(K::max_retry_load_ad, MaxRetryLoadAd);
  pass.Seconds(K::wait_addition_retry_load_ad, WaitAdditionRetryLoadAd);
  pass.Bool(K::enable_show_loading_ads, EnableShowLoadingAds);
  pass.Bool(K::enable_custom_show_loading, EnableCustomLoadingShow);
  pass.Seconds(K::time_show_loading_ads, TimeShowLoadingAds);
  BannerType = pass.Text(K::banner_type);
  BannerPosition = pass.Text(K::banner_position);
  pass.Bool(K::use_collapsible_banner, UseCollapsibleBanner);
  pass.Seconds(K::interval_collapsible_banner_from_start, IntervalCollapsibleBannerFromStart);
  pass.Bool(K::hide_banner_when_show_appopen, HideBannerWhenShowAppOpen);
  pass.Bool(K::hide_banner_when_show_interstitial, HideBannerWhenShowInterstitial);
  pass.Bool(K::hide_banner_when_show_rewarded, HideBannerWhenShowRewarded);
  pass.Seconds(K::interval_beetween_collasible_banner, IntervalBetweenCollapsibleBanner);
  MrecPosition = pass.Text(K::mrec_position);
  // The last three land in the shared common config and not in the store, so they take effect for
  // whatever else reads it.
  pass.Bool(K::enable_network_reachable, KobuCommonConfig::EnableNetworkReachable);
  pass.Bool(K::enable_internet_connection, KobuCommonConfig::EnableInternetConnection);
  pass.Int32(K::interval_check_internet_connection,
             KobuCommonConfig::IntervalCheckInternetConnection);

  // The values are listed only after an activation; a pass that read mere defaults stays silent
  // even with debugging on.
  if (!EnableDebug || !isFetchSuccess) return;
  const auto b = [](bool v) { return RuntimeText::FromBool(v); };
  const auto f = [](float v) { return RuntimeText::FromFloat(v); };
  // The two records are logged as the service's text, so one that was refused above still appears
  // as it was received.
  LogKeyValue(ToString(K::admob_key), pass.Text(K::admob_key));
  LogKeyValue(ToString(K::applovin_key), pass.Text(K::applovin_key));
  LogKeyValue(ToString(K::ads_order), AdOrderJson);
  LogKeyValue(ToString(K::rate_order), RateOrderJson);
  // From here on the fields are logged, not the service's values: where a value was refused, the
  // line shows the previous one that is still in force.
  LogKeyValue(ToString(K::notification_permissions_android), b(NotificationPermissionsAndroid));
  LogKeyValue(ToString(K::interval_appopen_from_start), f(IntervalAppOpenFromStart));
  LogKeyValue(ToString(K::interval_between_appopen), f(IntervalBetweenAppOpen));
  LogKeyValue(ToString(K::interval_between_appopen_interstitial),
              f(IntervalBetweenAppOpenInterstitial));
  LogKeyValue(ToString(K::interval_between_appopen_rewarded), f(IntervalBetweenAppOpenRewarded));
  LogKeyValue(ToString(K::interval_interstitial_from_start), f(IntervalInterstitialFromStart));
  LogKeyValue(ToString(K::interval_between_interstitial), f(IntervalBetweenInterstitial));
  LogKeyValue(ToString(K::interval_between_interstitial_appopen),
              f(IntervalBetweenInterstitialAppOpen));
  LogKeyValue(ToString(K::interval_between_interstitial_rewarded),
              f(IntervalBetweenInterstitialRewarded));
  LogKeyValue(ToString(K::max_retry_load_ad), RuntimeText::FromInt(MaxRetryLoadAd));
  LogKeyValue(ToString(K::wait_addition_retry_load_ad), f(WaitAdditionRetryLoadAd));
  LogKeyValue(ToString(K::enable_show_loading_ads), b(EnableShowLoadingAds));
  LogKeyValue(ToString(K::enable_custom_show_loading), b(EnableCustomLoadingShow));
  LogKeyValue(ToString(K::time_show_loading_ads), f(TimeShowLoadingAds));
  LogKeyValue(ToString(K::banner_type), BannerType);
  LogKeyValue(ToString(K::banner_position), BannerPosition);
  LogKeyValue(ToString(K::use_collapsible_banner), b(UseCollapsibleBanner));
  LogKeyValue(ToString(K::interval_collapsible_banner_from_start),
              f(IntervalCollapsibleBannerFromStart));
  LogKeyValue(ToString(K::hide_banner_when_show_appopen), b(HideBannerWhenShowAppOpen));
  LogKeyValue(ToString(K::hide_banner_when_show_interstitial), b(HideBannerWhenShowInterstitial));
  LogKeyValue(ToString(K::hide_banner_when_show_rewarded), b(HideBannerWhenShowRewarded));
  LogKeyValue(ToString(K::interval_beetween_collasible_banner),
              f(IntervalBetweenCollapsibleBanner));
  LogKeyValue(ToString(K::mrec_position), MrecPosition);
  LogKeyValue(ToString(K::enable_network_reachable), b(KobuCommonConfig::EnableNetworkReachable));
  LogKeyValue(ToString(K::enable_internet_connection),
              b(KobuCommonConfig::EnableInternetConnection));
  LogKeyValue(ToString(K::interval_check_internet_connection),
              RuntimeText::FromInt(KobuCommonConfig::IntervalCheckInternetConnection));
}

void KobuRemoteConfig::ReadCustomKeys() {
  LogDebug("== Init Custom Remote Config ==");
  // Without a merged list there are no custom keys to refresh.
  if (!customRemoteConfigs) return;
  const RemoteConfig& service = RemoteConfig::DefaultInstance();
  for (const CustomRemoteConfigPtr& entry : *customRemoteConfigs) {
    // Writes into the shared entry, so the getters see the new text at once. It is not checked
    // here; text of the wrong type only shows when a typed getter tries to convert it.
    entry->value = service.GetValue(entry->key).StringValue();
    // Unlike the ad keys, custom keys are also logged when no fetch has succeeded.
    if (EnableDebug) LogKeyValue(entry->key, entry->value);
  }
}

// ---------------------------------------------------------------------------------------
// [logging]

void KobuRemoteConfig::LogKeyValue(std::string_view key, std::string_view value) const {
  // Does not check EnableDebug itself; both reading passes do so before calling. The key goes
  // through LoggableText as well, since custom keys are free text.
  KobuDebugLog::LogDebug(LoggableText(key), LoggableText(value));
}

// The switch is tested only here, so a caller's message is already formatted by then, even with
// debugging off.
void KobuRemoteConfig::LogDebug(std::string_view msg) const {
  if (EnableDebug) KobuDebugLog::LogDebug(msg);
}

// The same switch for the variant that takes a log name, used for the start and the end of the
// process.
void KobuRemoteConfig::LogDebugGameProces(std::string_view logname, std::string_view msg) const {
  if (EnableDebug) KobuDebugLog::LogDebugGameProces(logname, msg);
}

}  // namespace KobuToolKit
