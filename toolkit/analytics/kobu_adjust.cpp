/*
 * Wraps the Adjust SDK for the toolkit. Initialize copies the settings asset into the object, then
 * starts the SDK unless Adjust is off or set to start manually, and last passes on the launch
 * link. The event methods look up the caller's event name in the copied table and send nothing
 * when it has no token; ad revenue needs no token. Apart from the iOS-only stubs at the end, the
 * remaining methods forward straight to the SDK. SDK calls run inside Guarded, so an exception
 * becomes a warning and the caller gets a default result.
 */
#include "toolkit/analytics/kobu_adjust.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/url.h"
#include "sdk/adjust/adjust.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"
#include "toolkit/remote_config/loggable_text.h"

namespace KobuToolKit {
namespace {

// Nothing the SDK throws may reach the caller.
template <class F>
void Guarded(const char* what, F&& call) {
  // The second handler takes exceptions not derived from std::exception. A result assigned inside
  // the call keeps its initial value when the call throws, which is what the query methods below
  // rely on.
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Warning("[Adjust]: {} failed: {}", what, e.what());
  } catch (...) {
    engine::Log::Warning("[Adjust]: {} failed", what);
  }
}

// An exact, case-sensitive match: "AppLovin" gives the MAX source, while "applovin", an empty text
// or an unknown network all count as AdMob.
std::string_view RevenueSource(std::string_view network) {
  if (network == "AppLovin") return sdk::adjust::kAdRevenueSourceAppLovinMax;
  if (network == "IronSource") return sdk::adjust::kAdRevenueSourceIronSource;
  return sdk::adjust::kAdRevenueSourceAdMob;
}

}  // namespace

void KobuAdjust::OnDestroy() {
  // Asked before the base class runs its own teardown, while the answer still holds. Only the real
  // instance clears the flag, so destroying a duplicate does not let Initialize run again.
  const bool theInstance = IsSingletonInstance();
  PersistentLazySingleton::OnDestroy();
  if (theInstance) initialized = false;
}

void KobuAdjust::Initialize() {
  // The flag is set before any work, so a missing asset, Adjust switched off or a failed start is
  // not tried again by a second call.
  if (initialized) return;
  initialized = true;
  // Taken once per launch; Adjust off or not started leaves nothing to hand it to.
  const std::string launchLink = std::exchange(launchDeeplink, {});

  const AdjustSettingsData* asset =
      engine::Resources::Load<AdjustSettingsData>(AdjustSettingsData::kAssetName);
  if (!asset) {
    engine::Log::Warning("Not Found Mod Setting. Go to NoluPlugins > Mod for setting!");
    return;
  }
  adjustSettingsData = *asset;
  // Copied before the return below, because the event and revenue methods test this flag to turn
  // themselves off.
  EnableAdjust = asset->enableAdjust;
  if (!EnableAdjust) return;

  enableDebug = !KobuCommonConst::DisableAllDebugLog;
  customAdjustEvents = asset->CustomAdjustEvents;
  startManually = asset->startManually;
  appToken = asset->appToken;
  bool tokenFromEnvironment = false;
  // A variable that is set and not empty wins over the asset; an empty one counts as not set. The
  // text is copied at once, since the buffer behind getenv can change with later changes to the
  // environment.
  if (const char* fromEnvironment = std::getenv(kAppTokenVariable);
      fromEnvironment && *fromEnvironment) {
    appToken = fromEnvironment;
    tokenFromEnvironment = true;
  }
  environment = asset->environment;
  logLevel = asset->logLevel;
  sendInBackground = asset->sendInBackground;
  launchDeferredDeeplink = asset->launchDeferredDeeplink;
  costDataInAttribution = asset->costDataInAttribution;
  linkMe = asset->linkMe;
  defaultTracker = asset->defaultTracker;
  preinstallTracking = asset->preinstallTracking;
  preinstallFilePath = asset->preinstallFilePath;
  adServices = asset->adServices;
  idfaReading = asset->idfaReading;
  skanAttribution = asset->skanAttribution;

  // The settings are already copied and EnableAdjust is true here, so events logged later still go
  // to the SDK; starting it is left to someone else.
  if (startManually) {
    if (enableDebug) KobuDebugLog::LogDebug("Adjust", "set to start manually; not started");
    return;
  }
  if (enableDebug) {
    // Says only whether a token is there and where it came from.
    KobuDebugLog::LogDebug("Adjust", appToken.empty()       ? std::string("no app token is set")
                                     : tokenFromEnvironment ? "app token set (from the environment)"
                                                            : "app token set");
  }

  sdk::adjust::AdjustConfig config;
  config.appToken = appToken;
  config.environment = environment;
  // Derived from the level itself, so the permission to suppress and the level cannot disagree.
  config.allowSuppressLogLevel = logLevel == sdk::adjust::AdjustLogLevel::Suppress;
  config.logLevel = logLevel;
  config.sendInBackground = sendInBackground;
  config.launchDeferredDeeplink = launchDeferredDeeplink;
  config.defaultTracker = defaultTracker;
  // Not read from the asset in this method, so it has to be set before Initialize to reach the
  // SDK.
  config.coppaCompliant = coppaCompliance;
  config.costDataInAttribution = costDataInAttribution;
  config.preinstallTracking = preinstallTracking;
  config.preinstallFilePath = preinstallFilePath;
  config.adServices = adServices;
  config.idfaReading = idfaReading;
  config.skanAttribution = skanAttribution;
  config.linkMe = linkMe;
  config.attConsentWaitingSeconds = 60;
  // Holds a Ref, not a bare pointer, because the SDK can call back after this object is gone;
  // get() is then tested before use.
  config.attributionChanged =
      [self = engine::Ref<KobuAdjust>(this)](const sdk::adjust::AdjustAttribution& attribution) {
        if (KobuAdjust* live = self.get()) live->AttributionChangedCallback(attribution);
      };
  // If this throws, the method still goes on to the launch link, and the initialized flag stays
  // set.
  Guarded("start", [&] { sdk::adjust::Adjust::InitSdk(config); });
  // After the start: the SDK takes links only once it runs.
  if (!launchLink.empty()) ProcessDeeplink(launchLink);
}

// The first entry with exactly this name wins, so a later duplicate is ignored. None means the
// name is not in the table, while an entry without a token gives an empty text; the callers treat
// both as nothing to send.
std::optional<std::string> KobuAdjust::GetToken(std::string_view _eventName) const {
  for (const CustomAdjustEvent& entry : customAdjustEvents) {
    if (entry.eventName == _eventName) return entry.adjustToken;
  }
  return std::nullopt;
}

// Takes the event by value so the callback id goes on its own copy. The debug line follows whether
// or not the SDK call threw, so it shows that sending was tried.
void KobuAdjust::Track(std::string_view eventName, sdk::adjust::AdjustEvent event,
                       const std::string& token) {
  // The event log names Adjust events by the caller's name, never by the token.
  event.SetCallbackId(std::string(eventName));
  Guarded("tracking an event", [&] { sdk::adjust::Adjust::TrackEvent(event); });
  LogDebug(eventName, token);
}

void KobuAdjust::LogEvent(std::string_view eventName, std::string_view paramName,
                          const ObjectValue& paramValue) {
  if (!EnableAdjust) return;
  const std::optional<std::string> token = GetToken(eventName);
  if (!token || token->empty()) return;
  sdk::adjust::AdjustEvent event(*token);
  // A value nobody gave drops only the parameter; the event itself is still sent.
  if (std::optional<std::string> text = ObjectText(paramValue)) {
    event.AddPartnerParameter(std::string(paramName), std::move(*text));
  }
  Track(eventName, std::move(event), *token);
}

void KobuAdjust::LogEvent(std::string_view eventName, const ObjectParams& parameters) {
  if (!EnableAdjust) return;
  const std::optional<std::string> token = GetToken(eventName);
  if (!token || token->empty()) return;
  sdk::adjust::AdjustEvent event(*token);
  // Partner parameters are text, so each value goes out in its text form: 5 as "5" and true as
  // "True". Values without one are skipped.
  for (const auto& [name, value] : parameters) {
    if (std::optional<std::string> text = ObjectText(value)) {
      event.AddPartnerParameter(name, std::move(*text));
    }
  }
  Track(eventName, std::move(event), *token);
}

// Attaches the revenue to a named event, so unlike LogRevenue it sends nothing unless the table
// holds a token for that name.
void KobuAdjust::LogImpressionEvent(std::string_view eventName, double revenue,
                                    std::string_view currencyCode) {
  if (!EnableAdjust) return;
  const std::optional<std::string> token = GetToken(eventName);
  if (!token || token->empty()) return;
  sdk::adjust::AdjustEvent event(*token);
  event.SetRevenue(revenue, std::string(currencyCode));
  Track(eventName, std::move(event), *token);
}

void KobuAdjust::LogRevenue(std::string_view network, std::string_view monetizationNetwork,
                            std::string_view adType, double value, std::string_view currencyCode,
                            std::string_view AdUnitIdentifier) {
  if (!EnableAdjust) return;
  // The network argument only selects the source; the network that paid is monetizationNetwork and
  // is sent separately below.
  const std::string_view source = RevenueSource(network);
  sdk::adjust::AdjustAdRevenue revenue{std::string(source)};
  revenue.SetRevenue(value, std::string(currencyCode));
  revenue.adRevenueNetwork = std::string(monetizationNetwork);
  revenue.adRevenueUnit = std::string(AdUnitIdentifier);
  // The placement field carries the ad type, so reports by placement are in fact split by ad type.
  revenue.adRevenuePlacement = std::string(adType);
  Guarded("tracking ad revenue", [&] { sdk::adjust::Adjust::TrackAdRevenue(revenue); });
  if (enableDebug) KobuDebugLog::LogDebug("LogRevenue", source);
}

void KobuAdjust::AttributionChangedCallback(const sdk::adjust::AdjustAttribution& attribution) {
  engine::Log::Info("Attribution changed!");
  // Points at the optionals to avoid copying them; the pointers are valid because the array does
  // not outlive the call.
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"Tracker name: ", &attribution.trackerName}, {"Tracker token: ", &attribution.trackerToken},
      {"Network: ", &attribution.network},          {"Campaign: ", &attribution.campaign},
      {"Adgroup: ", &attribution.adgroup},          {"Creative: ", &attribution.creative},
      {"Click label: ", &attribution.clickLabel},
  };
  for (const auto& [label, value] : fields) {
    // Fields the SDK left empty are skipped, and the rest pass through LoggableText first. This
    // output does not depend on enableDebug.
    if (*value) engine::Log::Info("{}{}", label, LoggableText(**value));
  }
}

void KobuAdjust::LogDebug(std::string_view eventName, std::string_view token) const {
  if (!enableDebug) return;
  KobuDebugLog::LogDebug(eventName, token.empty() ? "no token" : "token set");
}

void KobuAdjust::ProcessDeeplink(std::string_view url) {
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  // The length limit is inclusive, and a text without a scheme, such as "shop/1", is refused too.
  // A refusal ends in a warning, and the caller is not told.
  if (url.size() > kMaxDeeplinkLength || !clean || engine::UrlScheme(url).empty()) {
    engine::Log::Warning("[Adjust]: deep link {} refused (not a plain address)",
                         engine::LoggableUrl(url));
    return;
  }
  Guarded("deep-link processing", [&] { sdk::adjust::Adjust::ProcessDeeplink(url); });
}

// This and the forwarding methods after it check neither EnableAdjust nor whether Initialize has
// run; how the SDK takes an early call is up to the SDK.
void KobuAdjust::Enable() {
  Guarded("enabling", [] { sdk::adjust::Adjust::Enable(); });
}
void KobuAdjust::Disable() {
  Guarded("disabling", [] { sdk::adjust::Adjust::Disable(); });
}
bool KobuAdjust::IsEnabled() {
  // Also the answer when the query throws, so false does not prove that the SDK was switched off.
  bool enabled = false;
  Guarded("the enabled query", [&] { enabled = sdk::adjust::Adjust::IsEnabled(); });
  return enabled;
}
void KobuAdjust::SwitchToOfflineMode() {
  Guarded("offline mode", [] { sdk::adjust::Adjust::SwitchToOfflineMode(); });
}
void KobuAdjust::SwitchBackToOnlineMode() {
  Guarded("online mode", [] { sdk::adjust::Adjust::SwitchBackToOnlineMode(); });
}
void KobuAdjust::SetPushToken(std::string_view token) {
  Guarded("the push token", [&] { sdk::adjust::Adjust::SetPushToken(token); });
}
// Returns nothing, so a request that failed shows only as a warning in the log.
void KobuAdjust::GdprForgetMe() {
  Guarded("the forget-me request", [] { sdk::adjust::Adjust::GdprForgetMe(); });
}
void KobuAdjust::AddGlobalPartnerParameter(std::string_view key, std::string_view value) {
  // Capturing by reference is enough because Guarded runs the call before it returns.
  Guarded("a global partner parameter",
          [&] { sdk::adjust::Adjust::AddGlobalPartnerParameter(key, value); });
}
void KobuAdjust::RemoveGlobalPartnerParameter(std::string_view key) {
  Guarded("a global partner parameter",
          [&] { sdk::adjust::Adjust::RemoveGlobalPartnerParameter(key); });
}
void KobuAdjust::RemoveGlobalPartnerParameters() {
  Guarded("the global partner parameters",
          [] { sdk::adjust::Adjust::RemoveGlobalPartnerParameters(); });
}
// Callback parameters are a set apart from the partner ones; adding or removing here leaves those
// alone.
void KobuAdjust::AddGlobalCallbackParameter(std::string_view key, std::string_view value) {
  Guarded("a global callback parameter",
          [&] { sdk::adjust::Adjust::AddGlobalCallbackParameter(key, value); });
}
void KobuAdjust::RemoveGlobalCallbackParameter(std::string_view key) {
  Guarded("a global callback parameter",
          [&] { sdk::adjust::Adjust::RemoveGlobalCallbackParameter(key); });
}
void KobuAdjust::RemoveGlobalCallbackParameters() {
  Guarded("the global callback parameters",
          [] { sdk::adjust::Adjust::RemoveGlobalCallbackParameters(); });
}
void KobuAdjust::TrackThirdPartySharing(const sdk::adjust::AdjustThirdPartySharing& sharing) {
  Guarded("third-party sharing", [&] { sdk::adjust::Adjust::TrackThirdPartySharing(sharing); });
}
void KobuAdjust::TrackMeasurementConsent(bool consent) {
  Guarded("measurement consent", [&] { sdk::adjust::Adjust::TrackMeasurementConsent(consent); });
}
void KobuAdjust::SetTestOptions(const sdk::adjust::AdjustTestOptions& options) {
  Guarded("test options", [&] { sdk::adjust::Adjust::SetTestOptions(options); });
}
std::optional<std::string> KobuAdjust::GetAdid() {
  // None covers both an id the SDK does not have and a call that threw; the attribution and
  // advertising id queries work the same way.
  std::optional<std::string> id;
  Guarded("the device id", [&] { id = sdk::adjust::Adjust::GetAdid(); });
  return id;
}
std::optional<sdk::adjust::AdjustAttribution> KobuAdjust::GetAttribution() {
  std::optional<sdk::adjust::AdjustAttribution> attribution;
  Guarded("the attribution", [&] { attribution = sdk::adjust::Adjust::GetAttribution(); });
  return attribution;
}
std::optional<std::string> KobuAdjust::GetGoogleAdId() {
  std::optional<std::string> id;
  Guarded("the advertising id", [&] { id = sdk::adjust::Adjust::GetGoogleAdId(); });
  return id;
}
std::string KobuAdjust::GetSdkVersion() {
  // Stays empty if the call throws, so an empty version means it is not known.
  std::string version;
  Guarded("the SDK version", [&] { version = sdk::adjust::Adjust::GetSdkVersion(); });
  return version;
}

// Makes no SDK call; -1 is a fixed answer on this platform and not a status to act on.
int KobuAdjust::GetAppTrackingAuthorizationStatus() {
  engine::Log::Info("[Adjust]: app tracking authorization is supported on iOS only");
  return -1;
}
void KobuAdjust::RequestAppTrackingAuthorization() {
  engine::Log::Info("[Adjust]: app tracking authorization is supported on iOS only");
}
// Gives none, not an empty text, so callers can handle it like a missing id from GetAdid.
std::optional<std::string> KobuAdjust::GetIdfa() {
  engine::Log::Info("[Adjust]: IDFA is supported on iOS only");
  return std::nullopt;
}
std::optional<std::string> KobuAdjust::GetIdfv() {
  engine::Log::Info("[Adjust]: IDFV is supported on iOS only");
  return std::nullopt;
}

}  // namespace KobuToolKit
