// The plain records that travel between the ad adapters, the mediation manager and the
// native-ad panels: a paid impression, a failed load, a native ad's content and the consent
// values the native controllers send with their requests. The event record of one ad step is
// `AdEventData` of the analytics hub (toolkit/analytics/ad_event_data.h), used as it is.
#pragma once

#include <string>
#include <vector>

#include "toolkit/analytics/ad_event_data.h"

namespace KobuToolKit {

// One paid impression. How each network fills it: ad_conventions.h (AdmobPaidData,
// AppLovinPaidData).
struct AdPaidData {
  double DefaultValue = 0;  // the revenue as the SDK gave it (AdMob: micro-units)
  double Value = 0;         // revenue in currency units
  double MicroValue = 0;    // revenue in millionths of the currency unit
  std::string CurrencyCode;
  std::string Precision;  // the SDK's precision label
  std::string AdUnit;     // ad-unit identifier
  std::string Mediation;  // the network that served the ad
};

// Details of one failed load, kept per format by the AdMob adapter.
struct AdLoadFailedData {
  std::string ErrorDomain;
  std::string ErrorCode;     // the SDK's numeric code as decimal text
  std::string ErrorMessage;  // after ConvertErrorMessage
  std::string ErrorResponse;
  std::string InternetStatus;  // not filled
};

// A main picture of a native ad: a texture name the UI can draw (RawImage) and its size in
// pixels as the network sent it (0 when it sent none, so layouts must not divide by it).
struct NativeAdPicture {
  std::string texture;
  int width = 0;
  int height = 0;
};

// The content of one native ad. Pictures are texture names the UI can draw (RawImage); an
// empty name is a picture the ad lacks.
struct NativeAdData {
  std::string IconTexture;
  std::string IconAdChoicesTexture;
  std::vector<NativeAdPicture> ImageTextures;
  std::string HeadlineText;
  std::string BodyText;
  std::string CallToActionText;
  std::string AdvertiserText;
  std::string Store;
  double StarRating = 0;
};

// The request extras the AdMob network's native controllers send, as the AdMob adapter
// works them out: "1" / "0" texts for "npa" and "rdp", "true" / "false" for
// "is_designed_for_families".
struct NativeConsent {
  std::string npa;
  std::string rdp;
  std::string designedForFamilies;
  bool operator==(const NativeConsent&) const = default;
};

}  // namespace KobuToolKit
