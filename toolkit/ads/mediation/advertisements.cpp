// Creation, start-up and the consent step of the mediation manager; the collapsible-banner
// clock the AdMob adapter asks.
#include "toolkit/ads/mediation/advertisements.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "toolkit/ads/mediation/adapter_factory_table.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_debug_log.h"

namespace KobuToolKit {

// The flag is set before the settings step starts, so a repeated call returns at once, even while
// a consent form is still open.
void Advertisements::Initialize() {
  if (initialized) return;
  engine::Log::Info("======> Start Init Ads");
  if (KobuCommon* common = KobuCommon::Instance()) common->Initialize();
  initialized = true;
  InitAdSettings([this] { OnConsentStepDone(); });
}

// Imports the settings, makes the adapters, then settles consent. The completion may run before
// this returns or much later, when the network's form closes; if the import fails it does not run
// at all.
void Advertisements::InitAdSettings(std::function<void()> completion) {
  LogDebugGameProces("Mobile Ads", "Import Ad Settings");
  if (!ImportAdSettings()) return;

  AddAdvertiser(SupportedAdvertisers::Admob);
  AddAdvertiser(SupportedAdvertisers::AppLovin);

  // The step's completion runs at most once, whoever calls it (a network's form included).
  auto done = std::make_shared<bool>(false);
  // The flag sits behind a shared pointer because the lambda is copied into the adapter's
  // callback; a plain captured bool would give each copy its own.
  auto once = [done, completion = std::move(completion)] {
    if (*done) return;
    *done = true;
    completion();
  };

  // Without a connection the form is skipped as if consent had been settled, and start-up goes on
  // with whatever consent values are stored.
  if (UserConsentWasSet() || !KobuCommon::IsInternetAvailability()) {
    LogDebugGameProces("Mobile Ads", "GDPR was consent and auto pass");
    once();
    return;
  }
  // Only an Admob entry with useGDPR set can open a form. Start-up then waits for its callback,
  // and the adapters stay uninitialized until it comes.
  for (const Advertiser& network : allAdvertisers) {
    if (!network.useGDPR || network.advertiser != SupportedAdvertisers::Admob) continue;
    ICustomAds* adapter = network.advertiserScript();
    if (!adapter) continue;
    LogDebugGameProces("Mobile Ads", "Show GDPR");
    isGDPRAvailable = true;
    adapter->ShowBuiltInConsentWindow(once);
    return;
  }
  if (!isGDPRAvailable) once();
}

// All settings checks come before the factory call, because the factory puts a component on the
// manager's object; a network refused earlier leaves nothing behind there.
void Advertisements::AddAdvertiser(SupportedAdvertisers network) {
  const std::string_view name = MemberName(network);
  const AdvertiserSettings* settings = adSettings->FindAdvertiser(network);
  if (!settings || !settings->useSDK) return;
  // A switched-on network that cannot be paired is left out; the other still starts.
  MediationSettings* mediation = adSettings->GetAdvertiserSettings(network);
  if (!mediation) {
    engine::Log::Error("===> {} is switched on but has no mediation settings; it is left out",
                       name);
    return;
  }
  if (!FindAndroidEntry(settings->platformSettings)) {
    engine::Log::Error("===> {} is switched on but has no Android platform entry; it is left out",
                       name);
    return;
  }
  // No current table is handled like a table without this network: the error is logged and
  // start-up carries on.
  const AdapterFactoryTable* table = engine::Service<AdapterFactoryTable>::TryCurrent();
  const AdapterFactory* factory = table ? table->Find(network) : nullptr;
  if (!factory) {
    engine::Log::Error("===> no adapter is built in for {}; it is left out", name);
    return;
  }
  ICustomAds* adapter = (*factory)(gameObject(), *this);
  if (!adapter) {
    engine::Log::Error("===> the {} adapter could not be made; it is left out", name);
    return;
  }
  allAdvertisers.emplace_back(settings->useGDPR, *adapter, *mediation, settings->platformSettings);
}

// Has its own guard besides the one in InitAdSettings, so the notification request and the
// adapters' start cannot be repeated by a second call.
void Advertisements::OnConsentStepDone() {
  if (consentStepCompleted_) return;
  consentStepCompleted_ = true;
  if (KobuFirebase* firebase = KobuFirebase::Live()) {
    firebase->RequestNotificationPermissionsAndroid13();
  }
  StartRoutine(ConsentContinuation());
}

// All the work comes before the wait and nothing follows it; the co_await is what makes this
// function a coroutine that StartRoutine can take.
engine::Routine Advertisements::ConsentContinuation() {
  ContinueInitialization();
  co_await engine::Wait::NextFrame();
}

// Consent is read once, so every adapter starts with the same two values. The adapters are
// initialized first, then the settings are applied, and the ad order is requested last.
void Advertisements::ContinueInitialization() {
  initialized = true;
  const UserConsent consent = GetUserConsent();
  const UserConsent ccpa = GetCCPAConsent();
  if (debug) {
    engine::Log::Info("User GDPR consent is set to: {}", MemberName(consent));
    engine::Log::Info("User CCPA consent is set to: {}", MemberName(ccpa));
  }
  LogDebugGameProces("Mobile Ads", "Init Ads");
  for (const Advertiser& network : allAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) {
      adapter->InitializeAds(consent, ccpa, network.platformSettings);
    }
  }
  ApplySettings();
  LoadRemoteConfigAdOrder();
}

// Two waits must both be over: one since the last collapsible banner, one since the clock's start.
// With an interval of 30, a start wait of 60 and a banner stamped at 100, time 120 is refused (20
// < 30) and 130 is allowed. A stamp of 0 means none was shown yet, so only the start wait counts,
// and exactly 60 is still refused.
bool Advertisements::CanShowCollapsibleBanner() const {
  if (!useAdmobCollapsibleBanner) return false;
  const double now = engine::Time::time();
  if (timeShowCollapsibleBanner > 0 &&
      now - timeShowCollapsibleBanner < intervalBetweenCollapsibleBanner) {
    return false;
  }
  return now > intervalCollapsibleBannerFromStart;
}

// Must use the same clock as CanShowCollapsibleBanner, which subtracts this stamp from the current
// time.
void Advertisements::SetTimeShowCollapsibleBanner() {
  timeShowCollapsibleBanner = static_cast<float>(engine::Time::time());
}

void Advertisements::DebugLine(std::string_view message) const {
  if (debug) KobuDebugLog::LogDebug(message);
}

void Advertisements::LogDebugGameProces(std::string_view name, std::string_view message) const {
  KobuCommon::LogDebugGameProces(name, message);
}

}  // namespace KobuToolKit
