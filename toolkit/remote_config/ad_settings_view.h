// The part of the ad settings asset ("AdSettingsData") that the remote config store publishes
// as the defaults of its ad keys, read by the asset's own field names. The asset type itself
// belongs to the ad mediation, which sits above the store; the field mapper ignores the
// asset's other fields. Defaults are those of a newly made ad settings asset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

namespace KobuToolKit {

struct AdSettingsView {
  static constexpr const char* kAssetName = "AdSettingsData";

  // Pacing, seconds of game time.
  float IntervalAppOpenFromStart = 5;
  float IntervalBetweenAppOpen = 5;
  float IntervalBetweenAppOpenInterstitial = 5;
  float IntervalBetweenAppOpenRewarded = 5;
  float IntervalInterstitialFromStart = 5;
  float IntervalBetweenInterstitial = 5;
  float IntervalBetweenInterstitialRewarded = 5;
  float IntervalBetweenInterstitialAppOpen = 5;
  std::int32_t MaxRetryLoadAd = 10;
  float WaitAdditionRetryLoadAd = 0;  // seconds
  bool enableLoadingShow = true;
  bool enableCustomLoadingShow = false;
  float timeLoadingShow = 1;  // seconds of real time
  // Enumeration values as their member names; the asset may hold a name or the number.
  std::string bannerType = "Adaptive";
  std::string bannerPosition = "Bottom";
  bool useAdmobCollapsibleBanner = false;
  float intervalCollapsibleBannerFromStart = 0;
  bool hideBannerWhenShowAppOpen = false;
  bool hideBannerWhenShowInterstitial = false;
  bool hideBannerWhenShowRewarded = false;
  float intervalBetweenCollapsibleBanner = 5;
  std::string mrecPosition = "BottomCenter";
  // JSON texts (an ad-unit record per network, an ad-order document).
  std::string AdmobKey;
  std::string ApplovinKey;
  std::string adOrderJson;

  static void Fields(engine::FieldSet<AdSettingsView>& f);
};

}  // namespace KobuToolKit
