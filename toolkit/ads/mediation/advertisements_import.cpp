// The settings import: the asset's values, then the remote overrides of a successful fetch.
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit {
namespace {

// A remote member name of E; a text that names no member is logged and changes nothing.
template <class E>
std::optional<E> RemoteMember(const std::string& text, std::string_view key) {
  if (auto member = ParseMember<E>(text)) return member;
  // The precision .32 cuts the logged text to 32 characters, so a long or broken remote value
  // cannot fill the log.
  engine::Log::Warning("===> remote {} '{:.32}' is not a member name; the imported value stays",
                       key, text);
  // An empty result makes the caller's "if (auto ...)" skip its assignment, which is how the
  // imported value survives.
  return std::nullopt;
}

// Remote intervals and retry values are "not set" at 0 or below.
template <class T>
void TakeWhenPositive(T& field, T remote) {
  // With 30 imported, a remote 45 gives 45, while a remote 0 or -1 leaves 30. Both parameters
  // share T, so a field and its remote value must have the same type or the call does not compile.
  if (remote > 0) field = remote;
}

}  // namespace

// Builds the working settings in two layers: the asset first, then the remote values on top where
// they count as set. Each run starts again from the asset, so an override from an earlier run does
// not linger when the remote no longer sends it. Without the asset it returns false with the
// working fields unchanged and adSettings null, and in that state the consent popup is skipped
// too.
bool Advertisements::ImportAdSettings() {
  adSettings = engine::Resources::Load<AdSettings>(AdSettings::kAssetName);
  if (!adSettings) {
    engine::Log::Error(
        "===> Kobu Ads Plugin is not properly configured. Go to KobuPlugins > Mobile Ads to set "
        "up the plugin. See the documentation");
    return false;
  }
  // The asset is read through a const reference; overrides go to the manager's own fields and
  // never back into the asset.
  const AdSettings& asset = *adSettings;
  enableTestAllDevices = asset.enableTestAllDevices;
  enableAppLovinMediationsDebug = asset.enableAppLovinMediationsDebug;
  intervalAppOpenFromStart = asset.IntervalAppOpenFromStart;
  intervalBetweenAppOpen = asset.IntervalBetweenAppOpen;
  intervalBetweenAppOpenInterstitial = asset.IntervalBetweenAppOpenInterstitial;
  intervalBetweenAppOpenRewarded = asset.IntervalBetweenAppOpenRewarded;
  intervalInterstitialFromStart = asset.IntervalInterstitialFromStart;
  intervalBetweenInterstitial = asset.IntervalBetweenInterstitial;
  intervalBetweenInterstitialRewarded = asset.IntervalBetweenInterstitialRewarded;
  intervalBetweenInterstitialAppOpen = asset.IntervalBetweenInterstitialAppOpen;
  maxRetryLoadAd = asset.MaxRetryLoadAd;
  waitAdditionRetryLoadAd = asset.WaitAdditionRetryLoadAd;
  enableLoadingShow = asset.enableLoadingShow;
  enableCustomLoadingShow = asset.enableCustomLoadingShow;
  timeLoadingShow = asset.timeLoadingShow;
  disableAutoShowAppOpenWhenAppPause = asset.disableAutoShowAppOpenWhenAppPause;
  // Banner type and position are the same fields that ShowBanner(type, position) writes, so an
  // import after such a call replaces the game's choice.
  adsBannerType = asset.BannerTypeValue();
  adsBannerPosition = asset.BannerPositionValue();
  hideBannerWhenShowAppOpen = asset.hideBannerWhenShowAppOpen;
  hideBannerWhenShowInterstitial = asset.hideBannerWhenShowInterstitial;
  hideBannerWhenShowRewarded = asset.hideBannerWhenShowRewarded;
  useAdmobCollapsibleBanner = asset.useAdmobCollapsibleBanner;
  intervalCollapsibleBannerFromStart = asset.intervalCollapsibleBannerFromStart;
  intervalBetweenCollapsibleBanner = asset.intervalBetweenCollapsibleBanner;
  adsMrecPosition = asset.MrecPositionValue();
  loadAdsType = asset.loadAdsType;
  appOpenLoadManual = asset.appOpenLoadManual;
  rewardLoadManual = asset.rewardLoadManual;
  interLoadManual = asset.interLoadManual;
  mrecLoadManual = asset.mrecLoadManual;
  nativeLoadManual = asset.nativeLoadManual;

  const KobuRemoteConfig* remote = KobuRemoteConfig::Instance();
  // With no remote config, or before a successful fetch, the block is skipped as a whole and the
  // asset's values stand.
  if (remote && remote->IsFetchSuccess()) {
    TakeWhenPositive(intervalAppOpenFromStart, remote->IntervalAppOpenFromStart);
    TakeWhenPositive(intervalBetweenAppOpen, remote->IntervalBetweenAppOpen);
    TakeWhenPositive(intervalBetweenAppOpenInterstitial,
                     remote->IntervalBetweenAppOpenInterstitial);
    TakeWhenPositive(intervalBetweenAppOpenRewarded, remote->IntervalBetweenAppOpenRewarded);
    TakeWhenPositive(intervalInterstitialFromStart, remote->IntervalInterstitialFromStart);
    TakeWhenPositive(intervalBetweenInterstitial, remote->IntervalBetweenInterstitial);
    TakeWhenPositive(intervalBetweenInterstitialRewarded,
                     remote->IntervalBetweenInterstitialRewarded);
    TakeWhenPositive(intervalBetweenInterstitialAppOpen,
                     remote->IntervalBetweenInterstitialAppOpen);
    // The same rule covers retries, so a remote 0 cannot switch them off: with 3 in the asset, 3
    // stays.
    TakeWhenPositive(maxRetryLoadAd, remote->MaxRetryLoadAd);
    TakeWhenPositive(waitAdditionRetryLoadAd, remote->WaitAdditionRetryLoadAd);
    TakeWhenPositive(intervalCollapsibleBannerFromStart,
                     remote->IntervalCollapsibleBannerFromStart);
    TakeWhenPositive(intervalBetweenCollapsibleBanner, remote->IntervalBetweenCollapsibleBanner);
    // The overlay's three values belong together: a remote time of 0 means the remote did
    // not configure the overlay at all.
    if (remote->TimeShowLoadingAds > 0) {
      // A bool has no "not set" value of its own, so the time stands in for it. With a time of 2,
      // both flags are taken as they are, false included; with a time of 0, the asset's flags and
      // time all stay.
      enableLoadingShow = remote->EnableShowLoadingAds;
      enableCustomLoadingShow = remote->EnableCustomLoadingShow;
      timeLoadingShow = remote->TimeShowLoadingAds;
    }
    if (auto type = RemoteMember<BannerType>(remote->BannerType, "banner_type")) {
      // None is a valid member name and parses, but it is not accepted as an override: a remote
      // "None" leaves the asset's banner type in place.
      if (*type != BannerType::None) adsBannerType = *type;
    }
    if (auto position = RemoteMember<BannerPosition>(remote->BannerPosition, "banner_position")) {
      // Positions are taken for any name that parses; there is no excluded member as there is for
      // the banner type.
      adsBannerPosition = *position;
    }
    if (auto position = RemoteMember<MrecPosition>(remote->MrecPosition, "mrec_position")) {
      adsMrecPosition = *position;
    }
    // These four switches have no unset state, so a successful fetch always decides them: a remote
    // false turns off what the asset had on.
    hideBannerWhenShowAppOpen = remote->HideBannerWhenShowAppOpen;
    hideBannerWhenShowInterstitial = remote->HideBannerWhenShowInterstitial;
    hideBannerWhenShowRewarded = remote->HideBannerWhenShowRewarded;
    useAdmobCollapsibleBanner = remote->UseCollapsibleBanner;
  }
  if (adsBannerType == BannerType::None) adsBannerType = asset.BannerTypeValue();

  // Both debug flags come from the asset alone and are set after the remote block, so a fetch
  // cannot turn them on. The constants win over the asset: with DisableAllDebugLog true, debug is
  // false whatever the asset says.
  debug = asset.debugLog && !KobuCommonConst::DisableAllDebugLog;
  // debugMode does more than log: the interstitial operations then show no ad and answer their
  // callback at once.
  debugMode = asset.debugMode && !KobuCommonConst::DisableAllDebugMode;
  return true;
}

}  // namespace KobuToolKit
