// The per-type network lists, the ad order (handed in, remote, downloaded), the choice of a
// network per request, the manual-load go-ahead and the quick connectivity probe.
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/file_loader.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit {
namespace {

// Turns the ad order into one sorted network list per ad type and picks from those lists at
// request time. An order arrives as text from SetAdOrder, the remote config or an external file,
// and each source goes through ApplyAdOrderText. A parsed order is written into the settings
// inside allAdvertisers, then ApplySettings rebuilds the lists from there. The lists hold copies,
// so a change to allAdvertisers has no effect on requests until ApplySettings has run. UseOrder
// then walks one list from the front and returns the first adapter that passes.
std::vector<Advertiser>* ListOf(Advertisements& ads, SupportedAdTypes type) {
  switch (type) {
    case SupportedAdTypes::Banner:
      return &ads.bannerAdvertisers;
    case SupportedAdTypes::Interstitial:
      return &ads.interstitialAdvertisers;
    case SupportedAdTypes::Rewarded:
      return &ads.rewardedAdvertisers;
    case SupportedAdTypes::AppOpen:
      return &ads.appOpenAdvertisers;
    case SupportedAdTypes::Native:
      return &ads.nativeAdvertisers;
    case SupportedAdTypes::MREC:
      return &ads.mrecAdvertisers;
    case SupportedAdTypes::None:
      break;
  }
  return nullptr;
}

constexpr std::array kListedTypes{SupportedAdTypes::Banner,   SupportedAdTypes::Interstitial,
                                  SupportedAdTypes::Rewarded, SupportedAdTypes::AppOpen,
                                  SupportedAdTypes::Native,   SupportedAdTypes::MREC};

}  // namespace

void Advertisements::ApplySettings() {
  for (SupportedAdTypes type : kListedTypes) {
    // The dereference holds because kListedTypes leaves out None, the one type for which ListOf
    // gives nullptr.
    std::vector<Advertiser>& list = *ListOf(*this, type);
    list.clear();
    for (const Advertiser& network : allAdvertisers) {
      // Order 0 takes a network out of this type altogether. With orders 2, 0 and 1 for networks
      // A, B and C, the list becomes C, A.
      if (network.mediationSettings.OrderOf(type) != 0) list.push_back(network);
    }
    // The sort is stable, so networks with equal orders keep their sequence from allAdvertisers.
    std::stable_sort(list.begin(), list.end(), [type](const Advertiser& a, const Advertiser& b) {
      return a.mediationSettings.OrderOf(type) < b.mediationSettings.OrderOf(type);
    });
  }
}

// Only stores the text; it takes effect at the next LoadRemoteConfigAdOrder.
void Advertisements::SetAdOrder(std::string adOrder) {
  _adOrderJson = std::move(adOrder);
}

void Advertisements::LoadRemoteConfigAdOrder() {
  // A handed-in order wins over the remote one, and the return comes even when its text is
  // refused, so the remote order is not tried as a fallback.
  if (!_adOrderJson.empty()) {
    ApplyAdOrderText(_adOrderJson, "SetAdOrder");
    return;
  }
  const KobuRemoteConfig* remote = KobuRemoteConfig::Instance();
  if (remote && !remote->AdOrderJson.empty()) ApplyAdOrderText(remote->AdOrderJson, "ads_order");
}

// Parsing finishes before anything is written, so refused text leaves the settings and lists
// untouched.
bool Advertisements::ApplyAdOrderText(std::string_view json, std::string_view source) {
  std::string why;
  const std::optional<AdOrder> order = AdOrder::Parse(json, &why);
  if (!order) {
    engine::Log::Warning("===> ad order from {} refused ({}); every order stays as it was", source,
                         why);
    return false;
  }
  UpdateSettings(*order);
  return true;
}

void Advertisements::UpdateSettings(const AdOrder& adOrder) {
  std::vector<MediationSettings*> networks;
  networks.reserve(allAdvertisers.size());
  // These point into allAdvertisers itself, so ApplyTo edits the master settings in place;
  // allAdvertisers must not grow or shrink while the pointers are in use.
  for (Advertiser& network : allAdvertisers) networks.push_back(&network.mediationSettings);
  adOrder.ApplyTo(networks);
  DebugLine("File Config Loaded");
  ApplySettings();
}

void Advertisements::LoadFile() {
  if (!adSettings) return;
  const std::string& url = adSettings->externalFileUrl;
  if (url.empty() || !(url.starts_with("http") || url.starts_with("file"))) return;
  StartRoutine(LoadFileRoutine(url));
}

// The URL is taken by value because the routine outlives the caller's string across its wait.
engine::Routine Advertisements::LoadFileRoutine(std::string url) {
  DebugLine("URL: " + url);
  auto loader = std::make_shared<FileLoader>();
  StartRoutine(FileLoader::LoadFile(loader, url, debug));
  FileLoader* watched = loader.get();
  // The raw pointer stays valid during the wait because loader, held by this suspended routine,
  // still owns the object.
  co_await engine::Wait::Until([watched] { return watched->IsDone(); });
  const std::optional<std::string>& text = loader->GetResult();
  // Missing text and text that does not parse end the same way: the current order stays.
  if (!text || !ApplyAdOrderText(*text, "the external file")) {
    if (debug) engine::Log::Warning("File was not in correct format");
  }
}

ICustomAds* Advertisements::UseOrder(const std::vector<Advertiser>& list,
                                     SupportedAdTypes adType) const {
  for (const Advertiser& network : list) {
    ICustomAds* adapter = network.advertiserScript();
    if (!adapter) continue;
    bool passes = false;
    switch (adType) {
      case SupportedAdTypes::Banner:
        // A banner network already in use is passed over, so the next one in the order gets its
        // turn.
        passes = adapter->IsBannerAvailable() && !adapter->BannerAlreadyUsed();
        break;
      case SupportedAdTypes::Interstitial:
        passes = adapter->IsInterstitialAvailable();
        break;
      case SupportedAdTypes::Rewarded:
        passes = adapter->IsRewardVideoAvailable();
        break;
      case SupportedAdTypes::AppOpen:
        passes = adapter->IsAppOpenAvailable();
        break;
      // The native and MREC callers check readiness themselves.
      case SupportedAdTypes::Native:
        passes = network.advertiser == SupportedAdvertisers::Admob;
        break;
      case SupportedAdTypes::MREC:
        passes = network.advertiser == SupportedAdvertisers::AppLovin;
        break;
      case SupportedAdTypes::None:
        break;
    }
    if (passes) return adapter;
  }
  return nullptr;
}

void Advertisements::LoadAdsManual() {
  RaiseLoadAdManual();
}

// With no domain configured, fail runs at once, inside this call; otherwise only the first domain
// is probed and the answer comes later. Callers must cope with both timings.
void Advertisements::CheckInternetAvailability(std::function<void()> success,
                                               std::function<void()> fail) {
  const std::vector<std::string>& domains = KobuCommonConfig::DomainsCheckInternet();
  if (domains.empty()) {
    if (fail) fail();
    return;
  }
  // The answer comes on the main thread in a later frame, exactly once (the client is the
  // world's, so it never outlives the run).
  engine::Http::Get(
      domains.front(), kProbeTimeoutSeconds,
      [success = std::move(success), fail = std::move(fail)](const engine::HttpResult& result) {
        if (result.ok()) {
          if (success) success();
        } else if (fail) {
          fail();
        }
      });
}

// Empty both for a network that is not in allAdvertisers and for one without an Android entry.
std::optional<PlatformSettings> Advertisements::GetPlatformSettings(
    SupportedAdvertisers advertiser) const {
  for (const Advertiser& network : allAdvertisers) {
    if (network.advertiser != advertiser) continue;
    if (const PlatformSettings* entry = FindAndroidEntry(network.platformSettings)) return *entry;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace KobuToolKit
