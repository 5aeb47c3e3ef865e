#include "app/archery/services.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/url.h"
#include "sdk/sandbox/backend.h"
#include "toolkit/ads/adapters/admob/custom_admob.h"
#include "toolkit/ads/adapters/applovin/custom_app_lovin.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/remote_config/firebase_settings.h"

namespace archery {

AppServices::AppServices(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), android_(dataDir) {
  // Opened before its scope, so that code asking for the current store finds it loaded.
  prefs_.Open(dataDir_);
  prefsScope_.Open(prefs_);
  eventsScope_.Open(events_);
  androidScope_.Open(android_);
  hapticsScope_.Open(haptics_);
}

AppServices::~AppServices() {
  // Done while the backend still exists: the members go after this body, and the probe must not be
  // left on its address.
  if (backend_) KobuToolKit::KobuCommonConfig::OverrideDomainsCheckInternet({});
}

bool AppServices::OpenEventFiles(const std::filesystem::path& extraFile) {
  return events_.OpenFiles(dataDir_, extraFile);
}

bool AppServices::StartSdks(const SdkOptions& options) {
  // Firebase stands for the whole start: a later call succeeds without looking at its options.
  if (firebase_) return true;
  if (options.sandbox) {
    // Kept local until it has started, so a failure leaves the member null and a later call can
    // try again.
    auto backend = std::make_unique<sdk::sandbox::Backend>();
    if (!backend->Start()) {
      engine::Log::Error("services: the sandbox backend cannot start");
      return false;
    }
    backend_ = std::move(backend);
    KobuToolKit::KobuCommonConfig::OverrideDomainsCheckInternet({backend_->ProbeUrl()});
  }
  std::string remoteConfigUrl = options.remoteConfigUrl;
  if (remoteConfigUrl.empty()) {
    if (const auto* settings = engine::Resources::Load<KobuToolKit::FirebaseSettings>(
            KobuToolKit::FirebaseSettings::kAssetName)) {
      remoteConfigUrl = settings->remoteConfigUrl;
    }
  }
  // The last resort: an address in the settings asset wins even in sandbox mode.
  if (remoteConfigUrl.empty() && backend_) remoteConfigUrl = backend_->RemoteConfigUrl();
  engine::Log::Info("services: remote config from {}", remoteConfigUrl.empty()
                                                           ? std::string("nowhere")
                                                           : engine::LoggableUrl(remoteConfigUrl));

  firebase_ = std::make_unique<engine::ScopedService<sdk::firebase::Sandbox>>(
      sdk::firebase::SandboxSettings{dataDir_, remoteConfigUrl});
  adjust_ = std::make_unique<engine::ScopedService<sdk::adjust::Sandbox>>();
  facebook_ = std::make_unique<engine::ScopedService<sdk::facebook::Sandbox>>();
  admob_ = std::make_unique<
      engine::ScopedService<sdk::mobile_ads::Sandbox, sdk::mobile_ads::MobileAds>>();
  max_ = std::make_unique<engine::ScopedService<sdk::max::Sandbox, sdk::max::MaxSdk>>();
  // The manager knows only the adapter contract; which adapter serves a network is ours.
  adapters_.Set(KobuToolKit::SupportedAdvertisers::Admob, &KobuToolKit::CustomAdmob::Create);
  adapters_.Set(KobuToolKit::SupportedAdvertisers::AppLovin, &KobuToolKit::CustomAppLovin::Create);
  // Opened once both entries are in, so the table is never current while half filled.
  adaptersScope_.Open(adapters_);
  return true;
}

}  // namespace archery
