// KobuRemoteConfig: the toolkit's remote configuration store over Firebase Remote Config. It
// publishes the defaults of every key the toolkit and the game read, runs one fetch per
// launch (guarded by a connectivity probe, a 2 s fetch time-out and a 1 s grace timer of real
// time), copies the values into its typed fields and the custom entries, and settles exactly
// once per process, fetched or not.
//
// A component made by the Firebase bootstrap on its persistent object. Order of calls in a
// launch: SetDefault (any number) -> Initialize -> InitializeRemote (only when Firebase is
// usable; otherwise the bootstrap calls SetFetchDone) -> settled -> readers. Readers use the
// fields only once IsFetchDone() holds, and the ad values only when IsFetchSuccess() holds.
//
// The fields carry the remote values as the service reads them, without interpretation:
// an interval of 0 or below means "not set remotely", and the mediation keeps its asset's
// value then. A remote value that the service cannot read as the key's type is logged and
// leaves that one field as it was; the other keys are still read.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "toolkit/common/persistent_lazy_singleton.h"
#include "toolkit/remote_config/ad_key.h"
#include "toolkit/remote_config/ad_settings_view.h"
#include "toolkit/remote_config/custom_remote_config.h"
#include "toolkit/remote_config/kobu_remote_config_key.h"

namespace sdk::firebase {
struct TaskResult;
}

namespace KobuToolKit {

// Thrown by the typed custom getters when the key's value does not convert to the type asked
// for (GetBoolCustomConfig on "1", GetIntCustomConfig on "ten"). It is the getters' one
// exception; callers that read remote values catch it and keep their own default.
class CustomRemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KobuRemoteConfig : public PersistentLazySingleton<KobuRemoteConfig> {
 public:
  static constexpr double kFetchTimeoutSeconds = 2;
  static constexpr double kGraceSeconds = 1;         // real time
  static constexpr double kProbeTimeoutSeconds = 5;  // real time

  // Instance(): the store the Firebase bootstrap made (the first one created in this run),
  // else null; null too once it was destroyed. The pointer is valid until the frame ends.
  // The store is only ever made by its host, never here.
  static KobuRemoteConfig* CreateSingleton();

  bool EnableDebug = false;
  // Handed over by the bootstrap from the settings; no step of the store consults it.
  bool EnableRemoteConfig = false;
  bool IsFirebaseInitialized = false;

  // Settled: fetched, failed, timed out, offline, after the grace timer, or Firebase
  // unusable. Never returns to false.
  bool IsFetchDone() const { return isFetchDone; }
  // A fetch succeeded and its activation completed. May turn true after settlement (a slow
  // activation); the mediation uses the remote ad values only when it is true.
  bool IsFetchSuccess() const { return isFetchSuccess; }

  // Raised once, when the store settles. The bootstrap forwards it as OnRemoteFetchDoneEvent.
  engine::Signal<> OnFetchDone;

  // Remote values (see the header's note on intervals). Seconds unless said otherwise.
  bool NotificationPermissionsAndroid = false;
  bool EnableShowLoadingAds = false;
  bool EnableCustomLoadingShow = false;
  float TimeShowLoadingAds = 0;
  float IntervalAppOpenFromStart = 0;
  float IntervalBetweenAppOpen = 0;
  float IntervalBetweenAppOpenInterstitial = 0;
  float IntervalBetweenAppOpenRewarded = 0;
  float IntervalInterstitialFromStart = 0;
  float IntervalBetweenInterstitial = 0;
  float IntervalBetweenInterstitialRewarded = 0;
  float IntervalBetweenInterstitialAppOpen = 0;
  std::int32_t MaxRetryLoadAd = 0;
  float WaitAdditionRetryLoadAd = 0;
  std::string BannerType = "Adaptive";    // a BannerType member name
  std::string BannerPosition = "Bottom";  // a BannerPosition member name
  bool UseCollapsibleBanner = true;
  float IntervalCollapsibleBannerFromStart = 60;
  bool HideBannerWhenShowAppOpen = true;
  bool HideBannerWhenShowInterstitial = true;
  bool HideBannerWhenShowRewarded = true;
  float IntervalBetweenCollapsibleBanner = 0;
  std::string MrecPosition = "BottomCenter";  // an MrecPosition member name
  // None until the remote gave a non-empty, well-formed record.
  std::optional<AdKey> AdmobKey;
  std::optional<AdKey> ApplovinKey;
  // JSON documents; empty when the remote gave none.
  std::string AdOrderJson;
  std::string RateOrderJson;

  // Registers a custom key with its default text. False (logged in debug) for an empty key
  // or a key already registered: the first registration wins. Call before Initialize.
  bool SetRuntimeCustomConfig(std::string_view key, std::string_view value);
  // The same with the value turned into text: "True" / "False", decimal integers, floats in
  // their shortest form. The result of the registration is not reported.
  void SetDefault(std::string_view key, std::string_view value);
  void SetDefault(std::string_view key, const char* value);
  void SetDefault(std::string_view key, int value);
  void SetDefault(std::string_view key, std::int64_t value);
  void SetDefault(std::string_view key, bool value);
  void SetDefault(std::string_view key, float value);

  // Loads the ad settings and builds the merged custom list: runtime registrations first,
  // then the Firebase settings' entries whose key is not taken yet. Without the ad settings
  // asset the merged list is not built (logged as an error): the custom getters then answer
  // zero for every key and no custom default is published.
  void Initialize();
  // Publishes the defaults, probes connectivity and fetches; settles when that ends.
  void InitializeRemote();

  // The custom key's value: zero (0, 0.0, false, none) when no merged entry has the key;
  // throws CustomRemoteConfigError (after logging) when the value does not convert.
  std::int32_t GetIntCustomConfig(std::string_view key) const;
  std::int64_t GetLongCustomConfig(std::string_view key) const;
  double GetDoubleCustomConfig(std::string_view key) const;
  float GetFloatCustomConfig(std::string_view key) const;
  std::optional<std::string> GetStringCustomConfig(std::string_view key) const;
  bool GetBoolCustomConfig(std::string_view key) const;

  // Settles the configuration once: IsFetchDone() turns true and OnFetchDone is raised.
  // Later calls do nothing.
  void SetFetchDone();

  void LogKeyValue(std::string_view key, std::string_view value) const;
  void LogDebug(std::string_view msg) const;
  void LogDebugGameProces(std::string_view logname, std::string_view msg) const;

 private:
  const CustomRemoteConfig* FindCustom(std::string_view key) const;
  template <class T>
  T ConvertCustom(std::string_view key, std::string_view typeName,
                  std::optional<T> (*convert)(std::string_view)) const;

  engine::Routine ProbeConnectivity();
  engine::Routine GraceTimer();
  void Fetch();
  void OnFetchCompleted(const sdk::firebase::TaskResult& task);
  void OnActivated();
  void ReadAdKeys();
  void ReadCustomKeys();
  void ReadAndSettle();

  std::optional<CustomRemoteConfigList> runtimeCustomRemoteConfigs;
  std::optional<CustomRemoteConfigList> customRemoteConfigs;
  // A copy of the asset's fields; none when the asset is missing.
  std::optional<AdSettingsView> adSettings;
  bool isSetFetchDone = false;
  bool isFetchDone = false;
  bool isFetchSuccess = false;
};

}  // namespace KobuToolKit
