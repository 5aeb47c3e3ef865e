/*
 * Maps a full-screen format to the lower-case text that the sandbox puts before its load event
 * names, as in "rewarded_load".
 */
#include "sdk/mobile_ads/full_screen_ad.h"

namespace sdk::mobile_ads {

std::string_view ToString(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial:
      return "interstitial";
    case FullScreenFormat::Rewarded:
      return "rewarded";
    case FullScreenFormat::AppOpen:
      return "app_open";
  }
  return "interstitial";
}

}  // namespace sdk::mobile_ads
