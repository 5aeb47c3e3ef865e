// AdSettings: the ad settings asset ("AdSettingsData") the game ships with: per network the
// ad types it serves and their order, its switches and identifiers, and the mediation's
// pacing, retry, overlay, banner and manual-load values. Loaded once and shared; the
// ad-order document rewrites its AdTypeSettings in place (they are shared with the manager's
// copies, see MediationSettings).
//
// The fields that the remote config store also reads (intervals, retry, overlay, banner and
// collapsible values, the three JSON texts) are AdSettingsView's, so each is declared once;
// its enumeration fields hold member names there, read here through the typed accessors.
#pragma once

#include <vector>

#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "toolkit/ads/adapters/ad_settings_records.h"
#include "toolkit/ads/adapters/ad_types.h"
#include "toolkit/remote_config/ad_settings_view.h"

namespace KobuToolKit {

struct AdSettings : AdSettingsView {
  std::vector<MediationSettings> mediationSettings;
  std::vector<AdvertiserSettings> advertiserSettings;
  engine::Prefab consentCanvas;  // full-screen layer of the toolkit's consent popup
  engine::Prefab consentPopup;   // the consent popup itself
  bool enableTestAllDevices = false;
  // No interstitial, app-open or rewarded ad is shown (rewarded requests succeed at once);
  // banner requests by order do nothing.
  bool debugMode = false;
  bool debugLog = false;
  bool useAdmobNativeAd = false;  // settings-editor switch, not read at run time
  bool useMrecAd = false;         // settings-editor switch, not read at run time
  std::string nativePopupText =
      "We will use your data to provide a better and personalized ad experience.";
  std::string externalFileUrl = "Paste your external config file url here";
  bool disableAutoShowAppOpenWhenAppPause = false;
  LoadAdsType loadAdsType = LoadAdsType::Automatic;
  bool appOpenLoadManual = false;
  bool rewardLoadManual = false;
  bool interLoadManual = false;
  bool mrecLoadManual = false;
  bool nativeLoadManual = false;
  bool enableAppLovinMediationsDebug = false;

  // The view's member-name texts as their enumerations (the view only keeps valid names).
  BannerType BannerTypeValue() const;
  BannerPosition BannerPositionValue() const;
  MrecPosition MrecPositionValue() const;

  // The first mediation entry of `advertiser`, or null. Valid while the asset is loaded.
  MediationSettings* GetAdvertiserSettings(SupportedAdvertisers advertiser);
  // The platform list of the first advertiser entry of `advertiser`; null when there is none
  // (the mediation then leaves the network out).
  const std::vector<PlatformSettings>* GetPlaftormSettings(SupportedAdvertisers advertiser) const;
  // The first advertiser entry of `advertiser`, or null.
  const AdvertiserSettings* FindAdvertiser(SupportedAdvertisers advertiser) const;

  static void Fields(engine::FieldSet<AdSettings>& f);
};

}  // namespace KobuToolKit
