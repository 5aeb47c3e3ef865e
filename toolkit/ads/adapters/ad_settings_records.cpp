/*
 * Ties the ad settings records to the keys of their asset and reaches the ad types of one network
 * by enum value. SlotOf is the single mapping from an ad type to its member; ForType, EnsureType
 * and OrderOf all go through it, so a new type needs one case there plus a field. The shared slots
 * use the codec at the end, which keeps a null slot distinct from a record with order 0.
 */
#include "toolkit/ads/adapters/ad_settings_records.h"

#include <utility>

namespace KobuToolKit {

// The quoted texts are the keys in the asset, independent of the C++ member names: changing one
// cuts the link to data already saved under it.
void AdvertiserId::Fields(engine::FieldSet<AdvertiserId>& f) {
  f("id", &AdvertiserId::id)("displayName", &AdvertiserId::displayName)("notRequired",
                                                                        &AdvertiserId::notRequired);
}

// `enabled` and `directedForChildren` are not parameters, so both start false and must be set
// afterwards. The seven AdvertiserId arguments share one type, and so do the six flags; swapped
// arguments still compile.
PlatformSettings::PlatformSettings(SupportedPlatforms platform, AdvertiserId appId,
                                   AdvertiserId idBanner, AdvertiserId idInterstitial,
                                   AdvertiserId idRewarded, AdvertiserId idAppOpen,
                                   AdvertiserId idNative, AdvertiserId idMrec, bool hasBanner,
                                   bool hasInterstitial, bool hasRewarded, bool hasAppOpen,
                                   bool hasNative, bool hasMrec)
    : platform(platform),
      appId(std::move(appId)),
      idBanner(std::move(idBanner)),
      idInterstitial(std::move(idInterstitial)),
      idRewarded(std::move(idRewarded)),
      idAppOpen(std::move(idAppOpen)),
      idNative(std::move(idNative)),
      idMrec(std::move(idMrec)),
      hasBanner(hasBanner),
      hasInterstitial(hasInterstitial),
      hasRewarded(hasRewarded),
      hasAppOpen(hasAppOpen),
      hasNative(hasNative),
      hasMrec(hasMrec) {}

void PlatformSettings::Fields(engine::FieldSet<PlatformSettings>& f) {
  // clang-format off
  using P = PlatformSettings;
  f("platform", &P::platform)("enabled", &P::enabled)("appId", &P::appId)
   ("idBanner", &P::idBanner)("idInterstitial", &P::idInterstitial)
   ("idRewarded", &P::idRewarded)("idAppOpen", &P::idAppOpen)("idNative", &P::idNative)
   ("idMrec", &P::idMrec)("hasBanner", &P::hasBanner)("hasInterstitial", &P::hasInterstitial)
   ("hasRewarded", &P::hasRewarded)("hasAppOpen", &P::hasAppOpen)("hasNative", &P::hasNative)
   ("hasMrec", &P::hasMrec)("directedForChildren", &P::directedForChildren);
  // clang-format on
}

// Returns the address of an element inside `list`, so adding or removing entries can leave the
// pointer dangling. With two Android entries the earlier one wins.
const PlatformSettings* FindAndroidEntry(const std::vector<PlatformSettings>& list) {
  for (const PlatformSettings& entry : list) {
    if (entry.platform == SupportedPlatforms::Android) return &entry;
  }
  return nullptr;
}

void AdTypeSettings::Fields(engine::FieldSet<AdTypeSettings>& f) {
  f("adType", &AdTypeSettings::adType)("order", &AdTypeSettings::order);
}

// Leaves all six slots null: OrderOf gives 0 for each type until EnsureType or an asset read fills
// its slot.
MediationSettings::MediationSettings(SupportedAdvertisers advertiser)
    : advertiser(advertiser), advertiserName(MemberName(advertiser)) {}

// Each record is copied into a new shared slot, so later changes to the caller's arguments do not
// reach it. The slot is chosen by argument position; the `adType` inside a record is not compared
// with it.
MediationSettings::MediationSettings(SupportedAdvertisers advertiser, AdTypeSettings banner,
                                     AdTypeSettings interstitial, AdTypeSettings rewarded,
                                     AdTypeSettings appOpen, AdTypeSettings native,
                                     AdTypeSettings mrec)
    : advertiser(advertiser),
      advertiserName(MemberName(advertiser)),
      bannerSettings(std::make_shared<AdTypeSettings>(banner)),
      interstitialSettings(std::make_shared<AdTypeSettings>(interstitial)),
      rewardedSettings(std::make_shared<AdTypeSettings>(rewarded)),
      appOpenSettings(std::make_shared<AdTypeSettings>(appOpen)),
      nativeSettings(std::make_shared<AdTypeSettings>(native)),
      mrecSettings(std::make_shared<AdTypeSettings>(mrec)) {}

namespace {
// Yields a pointer to member, which the callers apply with `this->*slot`, so one switch serves
// both reading and filling. None and values outside the enumeration end at null, which callers
// must test before applying it.
std::shared_ptr<AdTypeSettings> MediationSettings::*SlotOf(SupportedAdTypes type) {
  switch (type) {
    case SupportedAdTypes::Banner:
      return &MediationSettings::bannerSettings;
    case SupportedAdTypes::Interstitial:
      return &MediationSettings::interstitialSettings;
    case SupportedAdTypes::Rewarded:
      return &MediationSettings::rewardedSettings;
    case SupportedAdTypes::AppOpen:
      return &MediationSettings::appOpenSettings;
    case SupportedAdTypes::Native:
      return &MediationSettings::nativeSettings;
    case SupportedAdTypes::MREC:
      return &MediationSettings::mrecSettings;
    case SupportedAdTypes::None:
      break;
  }
  return nullptr;
}
}  // namespace

// Const covers only the shared pointer, not the record behind it: a caller holding a const
// MediationSettings can still change the order, and every copy sharing that record sees it.
AdTypeSettings* MediationSettings::ForType(SupportedAdTypes type) const {
  auto slot = SlotOf(type);
  return slot ? (this->*slot).get() : nullptr;
}

AdTypeSettings* MediationSettings::EnsureType(SupportedAdTypes type) {
  auto slot = SlotOf(type);
  if (!slot) return nullptr;
  // A record made here belongs to this object alone. Copies taken while the slot was null keep
  // their null; only copies taken afterwards share the new record.
  if (!(this->*slot)) this->*slot = std::make_shared<AdTypeSettings>(type);
  return (this->*slot).get();
}

std::int32_t MediationSettings::OrderOf(SupportedAdTypes type) const {
  // A null slot and a stored order of 0 give the same answer; use ForType to tell them apart.
  const AdTypeSettings* settings = ForType(type);
  return settings ? settings->order : 0;
}

void MediationSettings::Fields(engine::FieldSet<MediationSettings>& f) {
  using M = MediationSettings;
  // The name follows the advertiser, as every constructor makes it.
  f.Property<SupportedAdvertisers>(
      "advertiser", [](const M& m) { return m.advertiser; },
      [](M& m, const SupportedAdvertisers& a) {
        m.advertiser = a;
        // Set together with `advertiser`, since the name has no key of its own: reading AppLovin
        // over a default record also turns "Admob" into "AppLovin".
        m.advertiserName = std::string(MemberName(a));
      });
  // These members are shared pointers, so they are read and written by the FieldCodec
  // specialization at the end, which accepts null.
  f("bannerSettings", &M::bannerSettings)("interstitialSettings", &M::interstitialSettings)(
      "rewardedSettings", &M::rewardedSettings)("appOpenSettings", &M::appOpenSettings)(
      "nativeSettings", &M::nativeSettings)("mrecSettings", &M::mrecSettings);
}

// The link comes before the directive here, the reverse of the members' order. Both are strings,
// so a swap compiles unnoticed. The switches stay false and the platform list empty.
AdvertiserSettings::AdvertiserSettings(SupportedAdvertisers advertiser, std::string sdkLink,
                                       std::string preprocessorDirective)
    : advertiser(advertiser),
      preprocessorDirective(std::move(preprocessorDirective)),
      sdkLink(std::move(sdkLink)) {}

void AdvertiserSettings::Fields(engine::FieldSet<AdvertiserSettings>& f) {
  // clang-format off
  using A = AdvertiserSettings;
  f("advertiser", &A::advertiser)("useSDK", &A::useSDK)("useGDPR", &A::useGDPR)
   ("useMrec", &A::useMrec)("preprocessorDirective", &A::preprocessorDirective)
   ("sdkLink", &A::sdkLink)("platformSettings", &A::platformSettings);
  // clang-format on
}

}  // namespace KobuToolKit

namespace engine {

void FieldCodec<std::shared_ptr<KobuToolKit::AdTypeSettings>>::Read(
    std::shared_ptr<KobuToolKit::AdTypeSettings>& out, const Json& j, const ReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  // Reads into a new record instead of the one `out` holds. Other owners of the old record keep
  // its values and no longer share with this slot, and `out` changes only once the read has
  // returned.
  auto value = std::make_shared<KobuToolKit::AdTypeSettings>();
  FieldSet<KobuToolKit::AdTypeSettings>::Get().Read(*value, j, ctx);
  out = std::move(value);
}

Json FieldCodec<std::shared_ptr<KobuToolKit::AdTypeSettings>>::Write(
    const std::shared_ptr<KobuToolKit::AdTypeSettings>& v, const WriteContext&) {
  // Null is written as null so that an empty slot reads back empty, not as a record of type None.
  if (!v) return Json(nullptr);
  return WriteFields(*v);
}

}  // namespace engine
