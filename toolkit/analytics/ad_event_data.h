// One step in the life of one ad, as the ad adapters and the mediation report it and the
// analytics hub sends it ("ad_inter_loaded", ...). It lives with the hub, its last reader,
// because the hub sits below the ad mediation. All fields start empty: an empty text is a
// field nobody filled, and the Adjust copy of an ad event leaves such fields out.
#pragma once

#include <cstdint>
#include <string>

namespace KobuToolKit {

struct AdEventData {
  std::string AdPlatForm;       // the network, a SupportedAdvertisers member name
  std::string AdPlacement;      // where in the game the ad was asked for
  std::string AdSource;         // the network that served the ad, as the SDK names it
  std::string AdUnitName;       // the ad-unit identifier
  std::string AdErrorMessage;   // on failures, shortened
  std::int64_t AdDuration = 0;  // milliseconds on screen, on "closed"
  std::string AdFirst;          // not filled; the hub works the flag out itself
  std::string InternetStatus;   // not filled; the hub works the flag out itself
  std::int64_t AdDistance = 0;  // milliseconds since the previous ad of the format closed
  std::string AdAction;         // the step, an AdsTrackingEvent action name ("loaded", ...)
  double AdPaidValue = 0;       // on "paid": revenue in currency units
  std::string AdShowResult;     // on "call_show": the eligibility verdict's member name
  std::string AdNote;           // free note
};

}  // namespace KobuToolKit
