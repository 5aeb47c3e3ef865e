// The per-network records of the ad settings asset ("AdSettingsData"): which ad types a
// network serves and in which order (MediationSettings of AdTypeSettings), its switches
// (AdvertiserSettings) and its identifiers per platform (PlatformSettings of AdvertiserId).
// Plain data, read from the asset by these field names; defaults are a new asset's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "toolkit/ads/adapters/ad_types.h"

namespace KobuToolKit {

// One identifier slot of a platform entry: an app id, an SDK key or an ad-unit id in the
// network's own form; empty when not used.
struct AdvertiserId {
  std::string id;
  std::string displayName;  // the settings editor's label for the slot
  bool notRequired = true;  // the slot may stay empty

  AdvertiserId() = default;
  explicit AdvertiserId(std::string display)
      : displayName(std::move(display)), notRequired(false) {}

  static void Fields(engine::FieldSet<AdvertiserId>& f);
};

// One network on one platform. The adapters take the first Android entry; `enabled` is not
// consulted.
struct PlatformSettings {
  SupportedPlatforms platform = SupportedPlatforms::Android;
  bool enabled = false;
  AdvertiserId appId;
  AdvertiserId idBanner;
  AdvertiserId idInterstitial;
  AdvertiserId idRewarded;
  AdvertiserId idAppOpen;
  AdvertiserId idNative;
  AdvertiserId idMrec;
  // Settings-editor flags, not read at run time.
  bool hasBanner = false;
  bool hasInterstitial = false;
  bool hasRewarded = false;
  bool hasAppOpen = false;
  bool hasNative = false;
  bool hasMrec = false;
  bool directedForChildren = false;  // passed to the network by the adapter

  PlatformSettings() = default;
  PlatformSettings(SupportedPlatforms platform, AdvertiserId appId, AdvertiserId idBanner,
                   AdvertiserId idInterstitial, AdvertiserId idRewarded, AdvertiserId idAppOpen,
                   AdvertiserId idNative, AdvertiserId idMrec, bool hasBanner, bool hasInterstitial,
                   bool hasRewarded, bool hasAppOpen, bool hasNative, bool hasMrec);

  static void Fields(engine::FieldSet<PlatformSettings>& f);
};

// The first entry whose platform is Android, or null. The pointer lives as long as `list`.
const PlatformSettings* FindAndroidEntry(const std::vector<PlatformSettings>& list);

// One ad type of one network. `order` 0: the network does not serve the type; a positive
// value is its rank for the type, smaller first.
struct AdTypeSettings {
  SupportedAdTypes adType = SupportedAdTypes::None;
  std::int32_t order = 0;

  AdTypeSettings() = default;
  explicit AdTypeSettings(SupportedAdTypes type) : adType(type) {}
  std::int32_t Order() const { return order; }
  void SetOrder(std::int32_t value) { order = value; }

  static void Fields(engine::FieldSet<AdTypeSettings>& f);
};

// The ad types of one network. A copy is shallow: the six AdTypeSettings are shared, so the
// ad-order document that rewrites them reaches every copy (the asset's and the manager's).
// A slot may be null (made from the advertiser alone); it reads as order 0.
struct MediationSettings {
  SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
  std::string advertiserName = "Admob";  // the member name of `advertiser`
  std::shared_ptr<AdTypeSettings> bannerSettings;
  std::shared_ptr<AdTypeSettings> interstitialSettings;
  std::shared_ptr<AdTypeSettings> rewardedSettings;
  std::shared_ptr<AdTypeSettings> appOpenSettings;
  std::shared_ptr<AdTypeSettings> nativeSettings;
  std::shared_ptr<AdTypeSettings> mrecSettings;

  MediationSettings() = default;
  explicit MediationSettings(SupportedAdvertisers advertiser);
  MediationSettings(SupportedAdvertisers advertiser, AdTypeSettings banner,
                    AdTypeSettings interstitial, AdTypeSettings rewarded, AdTypeSettings appOpen,
                    AdTypeSettings native, AdTypeSettings mrec);

  SupportedAdvertisers GetAdvertiser() const { return advertiser; }
  // The slot of `type` (null for None and for an empty slot).
  AdTypeSettings* ForType(SupportedAdTypes type) const;
  // The slot of `type`, made when it is empty; null only for None.
  AdTypeSettings* EnsureType(SupportedAdTypes type);
  // The slot's order, 0 when empty.
  std::int32_t OrderOf(SupportedAdTypes type) const;

  static void Fields(engine::FieldSet<MediationSettings>& f);
};

// One network's switches.
struct AdvertiserSettings {
  SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
  bool useSDK = false;                // the manager creates the network's adapter only then
  bool useGDPR = false;               // the network takes part in the consent step
  bool useMrec = false;               // editor only
  std::string preprocessorDirective;  // editor only
  std::string sdkLink;                // editor only
  std::vector<PlatformSettings> platformSettings;

  AdvertiserSettings() = default;
  AdvertiserSettings(SupportedAdvertisers advertiser, std::string sdkLink,
                     std::string preprocessorDirective);

  static void Fields(engine::FieldSet<AdvertiserSettings>& f);
};

}  // namespace KobuToolKit

namespace engine {
// A shared slot reads like the record itself (null stays null); see MediationSettings.
template <>
struct FieldCodec<std::shared_ptr<KobuToolKit::AdTypeSettings>> {
  static void Read(std::shared_ptr<KobuToolKit::AdTypeSettings>& out, const Json& j,
                   const ReadContext& ctx);
  static Json Write(const std::shared_ptr<KobuToolKit::AdTypeSettings>& v, const WriteContext&);
};
}  // namespace engine
