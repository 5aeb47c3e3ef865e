// Banner routing: the request by order with its fall-through to the next unused network,
// hide / destroy / forced reload and forced show, the collapsible banner's request, the
// banner's return after a full-screen ad, and the re-request when the connection returns.
#include <algorithm>

#include "engine/core/log.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/common/kobu_common.h"

namespace KobuToolKit {

ICustomAds* Advertisements::currentBannerAdvertiser() const {
  return AdapterOf(currentBannerNetwork_);
}

void Advertisements::ShowBanner() {
  if (debugMode || !allowShowAds) return;
  for (const Advertiser& network : bannerAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->ResetBannerUsage();
  }
  hideBanners = false;
  LoadBanner(false, SupportedAdvertisers::Admob);
}

void Advertisements::ShowBanner(BannerType type, BannerPosition position) {
  adsBannerType = type;
  adsBannerPosition = position;
  ShowBanner();
}

void Advertisements::ShowBanner(SupportedAdvertisers advertiser) {
  if (!allowShowAds) return;
  for (const Advertiser& network : bannerAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->ResetBannerUsage();
  }
  hideBanners = false;
  LoadBanner(true, advertiser);
}

void Advertisements::LoadBanner(bool specific, SupportedAdvertisers advertiser) {
  bannerRequested_ = true;
  bannerTried_.clear();
  if (specific) {
    const Advertiser* network = FindInList(bannerAdvertisers, advertiser);
    if (ICustomAds* adapter = network ? network->advertiserScript() : nullptr) {
      DebugLine("Specific banner loaded from " + std::string(MemberName(advertiser)));
      currentBannerNetwork_ = advertiser;
      bannerTried_.push_back(advertiser);
      adapter->ShowBanner([this](bool ok) { BannerDisplayedResult(ok); });
      return;
    }
    DebugLine(std::string(MemberName(advertiser)) + " has no banner ads");
  }
  LoadBannerByOrder();
}

void Advertisements::LoadBannerByOrder() {
  // As UseOrder for banners, also passing over networks asked in this walk: one that fails
  // before it marks itself used cannot be asked again and again.
  for (const Advertiser& network : bannerAdvertisers) {
    ICustomAds* adapter = network.advertiserScript();
    if (!adapter || !adapter->IsBannerAvailable() || adapter->BannerAlreadyUsed()) continue;
    if (std::find(bannerTried_.begin(), bannerTried_.end(), network.advertiser) !=
        bannerTried_.end()) {
      continue;
    }
    DebugLine("Banner loaded from " + std::string(MemberName(network.advertiser)));
    currentBannerNetwork_ = network.advertiser;
    bannerTried_.push_back(network.advertiser);
    adapter->ShowBanner([this](bool ok) { BannerDisplayedResult(ok); });
    return;
  }
  isBannerOnScreen = false;
  DebugLine("No Banners Available");
}

void Advertisements::BannerDisplayedResult(bool ok) {
  if (ok) {
    isBannerOnScreen = true;
    DebugLine("Banner is on screen");
    return;
  }
  DebugLine("Banner failed to load -> trying another advertiser");
  if (hideBanners) {
    DebugLine("Stop Loading Banners");
    return;
  }
  LoadBannerByOrder();
}

void Advertisements::HideBanner() {
  DebugLine("Hide Banners");
  hideBanners = true;
  for (const Advertiser& network : allAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->HideBanner();
  }
  isBannerOnScreen = false;
}

void Advertisements::DestroyBanner() {
  DebugLine("Destroy Banners");
  hideBanners = true;
  for (const Advertiser& network : allAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->DestroyBanner();
  }
  isBannerOnScreen = false;
}

void Advertisements::ForceReloadBanner() {
  if (!allowShowAds) return;
  for (const Advertiser& network : bannerAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->ForceReloadBanner();
  }
}

void Advertisements::ForceShowBanner() {
  if (!allowShowBanner || !allowShowAds) return;
  ICustomAds* adapter = currentBannerAdvertiser();
  if (!adapter || !IsBannerAvailable()) {
    ShowBanner();
    engine::Log::Info("Force Load - Show Banner ");
    return;
  }
  adapter->ShowBanner([this](bool ok) {
    engine::Log::Info("Force Show Banner {}", ok ? "True" : "False");
    // The banner is back on screen: say so, or IsBannerOnScreen would read false under it.
    if (ok) isBannerOnScreen = true;
  });
}

void Advertisements::ShowBannerCollap() {
  if (CanShowCollapsibleBanner()) ForceReloadBanner();
  ForceShowBanner();
}

bool Advertisements::IsBannerAvailable() const {
  if (!allowShowBanner || !allowShowAds) return false;
  for (const Advertiser& network : bannerAdvertisers) {
    ICustomAds* adapter = network.advertiserScript();
    if (adapter && adapter->IsBannerAvailable()) return true;
  }
  return false;
}

float Advertisements::GetBannerHeight() const {
  ICustomAds* adapter = currentBannerAdvertiser();
  if (adapter && adapter->BannerHeight() > 0) return adapter->BannerHeight();
  return 100;
}

// ---- after a full-screen ad ----

void Advertisements::RestoreBannerAfterFullScreen() {
  if (!allowShowBanner || !allowShowAds || !currentBannerAdvertiser()) return;
  const bool gameWants = gameWantsMrec && gameWantsMrec();
  if (isShowingMrec && gameWants) {
    // An MREC hidden for an app-open ad takes the banner's place again.
    ShowMRec(MrecPosition::BottomCenter);
    return;
  }
  if (gameWants && gameShowMrecAds) gameShowMrecAds();
  StartRoutine(BannerReturnRoutine());
}

engine::Routine Advertisements::BannerReturnRoutine() {
  co_await engine::Wait::RealSeconds(kBannerReturnDelay);
  ForceShowBanner();
}

// ---- the connection ----

void Advertisements::Update() {
  if (!KobuCommon::IsInternetAvailability()) {
    isLockReloadBanner = true;
    return;
  }
  if (!isLockReloadBanner) return;
  isLockReloadBanner = false;
  // Only a banner the game asked for in this run comes back; none is forced on a game that
  // never wanted one.
  if (allowShowAds && allowShowBanner && bannerRequested_) ShowBanner();
}

}  // namespace KobuToolKit
