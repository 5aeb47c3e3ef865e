/*
 * Binds the Firebase settings asset to its field names and builds the list of remote defaults that
 * can be exported from the settings assets. The export starts with the asset's own custom keys,
 * then adds values drawn from the ad, rate prompt and common settings, each turned into text.
 * Every source asset is looked up on its own, so a missing one leaves out its keys and the rest
 * still go through. Nothing is cached: each call builds a new list from the assets as they are at
 * that moment.
 */
#include "toolkit/remote_config/firebase_settings.h"

#include <utility>

#include "engine/assets/resources.h"
#include "toolkit/common/common_settings.h"
#include "toolkit/remote_config/ad_settings_view.h"
#include "toolkit/remote_config/kobu_remote_config_key.h"
#include "toolkit/remote_config/runtime_text.h"

namespace KobuToolKit {

// The quoted names are what the asset's JSON is matched against. A member can be renamed freely
// while its string stays, but a changed string no longer finds the value in existing assets.
void FirebaseSettings::Fields(engine::FieldSet<FirebaseSettings>& f) {
  // clang-format off
  using S = FirebaseSettings;
  f("debugMode", &S::debugMode)
   ("enableFirebase", &S::enableFirebase)
   ("enableRemoteConfig", &S::enableRemoteConfig)
   ("enableAnalytics", &S::enableAnalytics)
   ("enableFCM", &S::enableFCM)
   ("enableAppsFlyer", &S::enableAppsFlyer)
   ("enableAppsFlyerPaidEvent", &S::enableAppsFlyerPaidEvent)
   ("enableAppsFlyerAllEvent", &S::enableAppsFlyerAllEvent)
   ("versionForceUpdate", &S::versionForceUpdate)
   ("firstLevelShowRate", &S::firstLevelShowRate)
   ("numberLevelBetweenShowRate", &S::numberLevelBetweenShowRate)
   ("enableTutorial", &S::enableTutorial)
   ("notificationPermissionsAndroid", &S::notificationPermissionsAndroid)
   ("campaignLevelCompleteValid", &S::campaignLevelCompleteValid)
   ("campaignAdInterViewValid", &S::campaignAdInterViewValid)
   ("campaignAdVideoViewValid", &S::campaignAdVideoViewValid)
   ("campaignAdTotalViewValid", &S::campaignAdTotalViewValid)
   ("campaignDayValid", &S::campaignDayValid)
   ("campaignSessionValid", &S::campaignSessionValid)
   ("CustomRemoteConfigs", &S::CustomRemoteConfigs)
   ("remoteConfigUrl", &S::remoteConfigUrl);
  // clang-format on
}

CustomRemoteConfigList FirebaseSettings::GetDefaultRemoteConfig() const {
  CustomRemoteConfigList out;
  // Gives the built-in keys the same key and text form as the custom ones, so the caller gets one
  // uniform list.
  auto add = [&out](KobuRemoteConfigKey key, std::string value) {
    out.push_back(std::make_shared<CustomRemoteConfig>(
        CustomRemoteConfig{std::string(ToString(key)), std::move(value)}));
  };
  for (const CustomRemoteConfigPtr& entry : CustomRemoteConfigs) {
    // Copies the entry itself, not just the pointer: the store writes fetched text into the shared
    // entries, and a list that shared them would change along with them. Null entries are dropped.
    if (entry) out.push_back(std::make_shared<CustomRemoteConfig>(*entry));
  }
  if (const auto* ads = engine::Resources::Load<AdSettingsView>(AdSettingsView::kAssetName)) {
    using K = KobuRemoteConfigKey;
    // Numbers and switches go through RuntimeText, the same helper that turns typed runtime
    // defaults into text.
    const auto f = [](float v) { return RuntimeText::FromFloat(v); };
    const auto b = [](bool v) { return RuntimeText::FromBool(v); };
    add(K::interval_appopen_from_start, f(ads->IntervalAppOpenFromStart));
    add(K::interval_between_appopen, f(ads->IntervalBetweenAppOpen));
    add(K::interval_between_appopen_interstitial, f(ads->IntervalBetweenAppOpenInterstitial));
    add(K::interval_between_appopen_rewarded, f(ads->IntervalBetweenAppOpenRewarded));
    add(K::interval_interstitial_from_start, f(ads->IntervalInterstitialFromStart));
    add(K::interval_between_interstitial, f(ads->IntervalBetweenInterstitial));
    add(K::interval_between_interstitial_appopen, f(ads->IntervalBetweenInterstitialAppOpen));
    add(K::interval_between_interstitial_rewarded, f(ads->IntervalBetweenInterstitialRewarded));
    add(K::max_retry_load_ad, RuntimeText::FromInt(ads->MaxRetryLoadAd));
    add(K::wait_addition_retry_load_ad, f(ads->WaitAdditionRetryLoadAd));
    add(K::enable_show_loading_ads, b(ads->enableLoadingShow));
    add(K::time_show_loading_ads, f(ads->timeLoadingShow));
    // Already text in the asset, so it is passed on unchanged, like the other positions and the
    // JSON documents below.
    add(K::banner_type, ads->bannerType);
    add(K::banner_position, ads->bannerPosition);
    add(K::use_collapsible_banner, b(ads->useAdmobCollapsibleBanner));
    add(K::interval_collapsible_banner_from_start, f(ads->intervalCollapsibleBannerFromStart));
    add(K::hide_banner_when_show_appopen, b(ads->hideBannerWhenShowAppOpen));
    add(K::hide_banner_when_show_interstitial, b(ads->hideBannerWhenShowInterstitial));
    add(K::hide_banner_when_show_rewarded, b(ads->hideBannerWhenShowRewarded));
    add(K::interval_beetween_collasible_banner, f(ads->intervalBetweenCollapsibleBanner));
    add(K::mrec_position, ads->mrecPosition);
    add(K::admob_key, ads->AdmobKey);
    add(K::applovin_key, ads->ApplovinKey);
    add(K::ads_order, ads->adOrderJson);
  }
  // Comes from this object and not from a loaded asset, so it is exported in any case.
  add(KobuRemoteConfigKey::notification_permissions_android,
      RuntimeText::FromBool(notificationPermissionsAndroid));
  // The rate prompt's asset type sits above this layer; its conditions are taken as written.
  if (const auto rate = engine::Resources::LoadJson("RateGameData")) {
    // An asset without this member adds no "rate_order" entry at all, rather than an empty one.
    if (const auto it = rate->find("displayConditions"); it != rate->end()) {
      // Indent -1 keeps the document on one line, and the replace handler swaps invalid UTF-8 for
      // the replacement character, where the default handler would throw and lose the whole
      // export.
      add(KobuRemoteConfigKey::rate_order,
          it->dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    }
  }
  if (const auto* common = engine::Resources::Load<CommonSettings>(CommonSettings::kAssetName)) {
    add(KobuRemoteConfigKey::enable_network_reachable,
        RuntimeText::FromBool(common->EnableCheckNetworkReachability));
    add(KobuRemoteConfigKey::enable_internet_connection,
        RuntimeText::FromBool(common->EnableCheckInternetConnection));
    add(KobuRemoteConfigKey::interval_check_internet_connection,
        RuntimeText::FromInt(common->IntervalCheckConnection));
  }
  return out;
}

}  // namespace KobuToolKit
