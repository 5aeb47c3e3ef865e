// Advertiser: a switched-on ad network paired with its adapter, as the manager lists it.
// The mediation settings are the asset's own (a shallow copy shares the six ad-type slots),
// so an ad-order document that rewrites the asset reaches the manager's lists.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/ads/adapters/ad_settings_records.h"
#include "toolkit/ads/adapters/custom_ads.h"

namespace KobuToolKit {

struct Advertiser {
  bool useGDPR = false;
  SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
  MediationSettings mediationSettings;
  std::vector<PlatformSettings> platformSettings;

  // `adapter` must be a component (the manager's factories make them on its host).
  Advertiser(bool useGDPR, ICustomAds& adapter, MediationSettings mediationSettings,
             std::vector<PlatformSettings> platformSettings);

  // The adapter, or null once its component is gone. Valid until the frame ends.
  ICustomAds* advertiserScript() const;

 private:
  engine::Ref<engine::Component> adapter_;
};

}  // namespace KobuToolKit
