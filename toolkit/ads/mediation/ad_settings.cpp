/*
 * Gives typed and per-network access to the loaded settings and registers their fields by name.
 * The lookups scan short lists from the front and return pointers into those lists, so nothing is
 * copied and a change made through a mediation entry lands in the asset itself. Mediation entries
 * and advertiser entries are separate lists, matched only by their advertiser value.
 */
#include "toolkit/ads/mediation/ad_settings.h"

namespace KobuToolKit {

// A text that is no member name, the empty one included, falls back to Adaptive, so callers need
// no error path; the two position accessors work alike.
BannerType AdSettings::BannerTypeValue() const {
  return ParseMember<KobuToolKit::BannerType>(bannerType).value_or(BannerType::Adaptive);
}
BannerPosition AdSettings::BannerPositionValue() const {
  return ParseMember<KobuToolKit::BannerPosition>(bannerPosition).value_or(BannerPosition::Bottom);
}
MrecPosition AdSettings::MrecPositionValue() const {
  return ParseMember<KobuToolKit::MrecPosition>(mrecPosition).value_or(MrecPosition::BottomCenter);
}

// With duplicate entries the first wins and later ones are never reached. Adding to or removing
// from the list can leave the returned pointer dangling.
MediationSettings* AdSettings::GetAdvertiserSettings(SupportedAdvertisers advertiser) {
  for (MediationSettings& entry : mediationSettings) {
    if (entry.advertiser == advertiser) return &entry;
  }
  return nullptr;
}

const AdvertiserSettings* AdSettings::FindAdvertiser(SupportedAdvertisers advertiser) const {
  for (const AdvertiserSettings& entry : advertiserSettings) {
    if (entry.advertiser == advertiser) return &entry;
  }
  return nullptr;
}

const std::vector<PlatformSettings>* AdSettings::GetPlaftormSettings(
    SupportedAdvertisers advertiser) const {
  const AdvertiserSettings* entry = FindAdvertiser(advertiser);
  // An entry with an empty platform list still gives a non-null pointer; null means only that the
  // advertiser has no entry.
  return entry ? &entry->platformSettings : nullptr;
}

void AdSettings::Fields(engine::FieldSet<AdSettings>& f) {
  // clang-format off
  using A = AdSettings;
  // Brings in the fields declared in the view; the chain below names only those this struct adds,
  // so a new member needs its own pair there.
  f.Base<AdSettingsView>();
  f("mediationSettings", &A::mediationSettings)("advertiserSettings", &A::advertiserSettings)
   ("consentCanvas", &A::consentCanvas)("consentPopup", &A::consentPopup)
   ("enableTestAllDevices", &A::enableTestAllDevices)("debugMode", &A::debugMode)
   ("debugLog", &A::debugLog)("useAdmobNativeAd", &A::useAdmobNativeAd)
   ("useMrecAd", &A::useMrecAd)("nativePopupText", &A::nativePopupText)
   ("externalFileUrl", &A::externalFileUrl)
   ("disableAutoShowAppOpenWhenAppPause", &A::disableAutoShowAppOpenWhenAppPause)
   ("loadAdsType", &A::loadAdsType)("appOpenLoadManual", &A::appOpenLoadManual)
   ("rewardLoadManual", &A::rewardLoadManual)("interLoadManual", &A::interLoadManual)
   ("mrecLoadManual", &A::mrecLoadManual)("nativeLoadManual", &A::nativeLoadManual)
   ("enableAppLovinMediationsDebug", &A::enableAppLovinMediationsDebug);
  // clang-format on
}

}  // namespace KobuToolKit
