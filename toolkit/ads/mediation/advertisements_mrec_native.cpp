// MREC routing (served by AppLovin) and the generic native-ad path (AdMob), which the
// toolkit's native panel uses; the game's own native ads come from their controllers.
#include "engine/core/log.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace KobuToolKit {
namespace {

// Picks one MREC and one native network and drives them through their adapters. UseOrder chooses
// the adapter for a request, and the chosen network, not the pointer, is kept in
// currentMrecNetwork_ or currentNativeNetwork_. Later calls resolve that record through AdapterOf,
// so a hide or a native registration reaches the network picked earlier, even if the ad order has
// changed since. A ShowMRec therefore has to come before HideMrec or DestroyMrec, and
// GetNativeData before a registration; without a record they find no adapter.
constexpr const char* kNoNativeAdvertiser = "[Error] Current Native Advertiser NULL";

}  // namespace

// ---- MREC ----

ICustomAds* Advertisements::GetMrecAdvertiser() const {
  return UseOrder(mrecAdvertisers, SupportedAdTypes::MREC);
}

ICustomAds* Advertisements::currentMrecAdvertiser() const {
  return AdapterOf(currentMrecNetwork_);
}

// Does not look at allowShowAds, unlike IsMrecAvailable, so it can be true while ads are switched
// off.
bool Advertisements::IsMrecReady() const {
  ICustomAds* adapter = GetMrecAdvertiser();
  return adapter && adapter->IsMrecAvailable();
}

// {adapter, false} means a network is listed but its ad is not ready; {nullptr, false} means ads
// are off or no MREC network is listed.
std::pair<ICustomAds*, bool> Advertisements::IsMrecAvailable() const {
  ICustomAds* adapter = allowShowAds ? GetMrecAdvertiser() : nullptr;
  if (!adapter) return {nullptr, false};
  return {adapter, adapter->IsMrecAvailable()};
}

void Advertisements::ShowMRec(MrecPosition position) {
  if (!allowShowAds) return;
  ICustomAds* adapter = GetMrecAdvertiser();
  if (!adapter || !adapter->IsMrecAvailable()) return;
  currentMrecNetwork_ = adapter->SupportedAdvertiser();
  isShowingMrec = true;
  adsMrecPosition = position;
  adapter->ShowMRec();
}

void Advertisements::ShowMRec(BoolCallback ActionAvailable) {
  const auto [adapter, ready] = IsMrecAvailable();
  if (!adapter || !ready) {
    if (ActionAvailable) ActionAvailable(false);
    return;
  }
  if (ActionAvailable) ActionAvailable(true);
  currentMrecNetwork_ = adapter->SupportedAdvertiser();
  isShowingMrec = true;
  adapter->ShowMRec();
}

// allowShowAds is not asked here, so an MREC already on screen can still be taken down after ads
// are switched off.
void Advertisements::HideMrec() {
  ICustomAds* adapter = currentMrecAdvertiser();
  if (!adapter) return;
  isShowingMrec = false;
  adapter->HideMRec();
}

void Advertisements::DestroyMrec() {
  ICustomAds* adapter = currentMrecAdvertiser();
  if (!adapter) return;
  isShowingMrec = false;
  adapter->DestroyMrec();
}

// isShowingMrec stays true here, unlike in HideMrec, so the MREC still counts as showing while the
// app-open ad covers it.
void Advertisements::HideMrecForAppOpen() {
  ICustomAds* adapter = currentMrecAdvertiser();
  if (!allowShowAds || !adapter) return;
  adapter->HideMRec();
}

// ---- native ----

ICustomAds* Advertisements::GetNativeAdvertiser() const {
  return UseOrder(nativeAdvertisers, SupportedAdTypes::Native);
}

ICustomAds* Advertisements::currentNativeAdvertiser() const {
  return AdapterOf(currentNativeNetwork_);
}

void Advertisements::LoadNativeAd() {
  if (ICustomAds* adapter = currentNativeAdvertiser()) {
    adapter->LoadNativeAd();
    return;
  }
  for (const Advertiser& network : nativeAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->LoadNativeAd();
  }
  engine::Log::Warning("{}", kNoNativeAdvertiser);
}

bool Advertisements::IsNativeAdReady() const {
  ICustomAds* adapter = GetNativeAdvertiser();
  return adapter && adapter->IsNativeAdAvailable();
}

std::optional<NativeAdData> Advertisements::GetNativeData(const std::string& position) {
  positionShowNativeAd = position;
  ICustomAds* adapter = GetNativeAdvertiser();
  if (!adapter) {
    // Dropping the old record keeps later registrations from going to a network picked for an
    // earlier position.
    currentNativeNetwork_.reset();
    return std::nullopt;
  }
  currentNativeNetwork_ = adapter->SupportedAdvertiser();
  return adapter->GetNativeAdData();
}

std::optional<NativeAdData> Advertisements::GetCurrentNativeData() const {
  ICustomAds* adapter = currentNativeAdvertiser();
  return adapter ? adapter->GetNativeAdData() : std::nullopt;
}

void Advertisements::NativeAdRegisterGameObject(NativeAdComponentType type,
                                                engine::GameObject& uiObject) {
  if (ICustomAds* adapter = currentNativeAdvertiser()) {
    adapter->NativeAdRegisterGameObject(type, uiObject);
  } else {
    engine::Log::Warning("{}", kNoNativeAdvertiser);
  }
}

void Advertisements::NativeAdRegisterGameObject(engine::GameObject& uiObject) {
  if (ICustomAds* adapter = currentNativeAdvertiser()) {
    adapter->NativeAdRegisterGameObject(uiObject);
  } else {
    engine::Log::Warning("{}", kNoNativeAdvertiser);
  }
}

}  // namespace KobuToolKit
