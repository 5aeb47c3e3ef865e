/*
 * Fills a network's record from its settings, and turns the held component ref back into the ads
 * interface each time the adapter is asked for.
 */
#include "toolkit/ads/mediation/advertiser.h"

#include <utility>

#include "engine/core/check.h"

namespace KobuToolKit {

// Members initialise in the order the struct declares them, so `advertiser` is read from the
// parameter before `mediationSettings` moves that parameter away.
Advertiser::Advertiser(bool useGDPR, ICustomAds& adapter, MediationSettings mediationSettings,
                       std::vector<PlatformSettings> platformSettings)
    : useGDPR(useGDPR),
      advertiser(mediationSettings.advertiser),
      mediationSettings(std::move(mediationSettings)),
      platformSettings(std::move(platformSettings)) {
  auto* component = dynamic_cast<engine::Component*>(&adapter);
  ARCHERY_CHECK(component != nullptr, "make the adapter a component of the manager's host")
  return;
  adapter_ = engine::Ref<engine::Component>(component);
}

// Null also comes back when the component does not implement ICustomAds.
ICustomAds* Advertiser::advertiserScript() const {
  engine::Component* component = adapter_.get();
  return component ? dynamic_cast<ICustomAds*>(component) : nullptr;
}

}  // namespace KobuToolKit
