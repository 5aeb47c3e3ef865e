// The facade's on-screen formats: the MREC with the game's own wish to show one, and the
// banner switches.
#include <exception>

#include "engine/core/log.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"

namespace game {
namespace {

using KobuToolKit::Advertisements;

// A hide before any MREC was shown, or a network failing its hide, is no reason to stop.
void HideMrecQuietly(Advertisements& ads) {
  try {
    ads.HideMrec();
  } catch (const std::exception& e) {
    engine::Log::Info("ads: hiding the MREC failed ({}); ignored", e.what());
  } catch (...) {
    engine::Log::Info("ads: hiding the MREC failed; ignored");
  }
}

}  // namespace

void NoluMobileAdImplement::ShowMrecAds() {
  Advertisements* ads = ads_.get();
  if (!ads || !GameData::Instance().enable_mrec_ads || !ads->allowShowAds) return;
  isShowingMrec = true;
  ads->ShowMRec(KobuToolKit::MrecPosition::BottomCenter);
}

void NoluMobileAdImplement::HideMrecAds() {
  isShowingMrec = false;
  if (Advertisements* ads = ads_.get()) HideMrecQuietly(*ads);
}

void NoluMobileAdImplement::HideMrecAdsWhenFading() {
  if (Advertisements* ads = ads_.get()) HideMrecQuietly(*ads);
}

void NoluMobileAdImplement::HideBanner() {
  if (Advertisements* ads = ads_.get()) ads->HideBanner();
}

void NoluMobileAdImplement::ShowBannerCollap() {
  Advertisements* ads = ads_.get();
  if (ads && ads->allowShowAds) ads->ShowBannerCollap();
}

}  // namespace game
