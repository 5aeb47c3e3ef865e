/*
 * Translates the SDK's formats, view positions and error codes into the names used in logs, and
 * picks the event set that belongs to a full-screen format.
 */
#include "sdk/max/max_sdk.h"

#include <fmt/format.h>

namespace sdk::max {

std::string_view ToString(FullscreenFormat format) {
  switch (format) {
    case FullscreenFormat::Interstitial:
      return "interstitial";
    case FullscreenFormat::Rewarded:
      return "rewarded";
    case FullscreenFormat::AppOpen:
      return "app_open";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new format is not handled above.
  return "unknown";
}

std::string_view ToString(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopCenter:
      return "top_center";
    case AdViewPosition::BottomCenter:
      return "bottom_center";
    case AdViewPosition::Centered:
      return "centered";
  }
  return "unknown";
}

std::string ErrorInfo::CodeName() const {
  switch (code) {
    case error_code::kUnspecified:
      return "Unspecified";
    case error_code::kNoFill:
      return "NoFill";
    case error_code::kNoNetwork:
      return "NoNetwork";
    case error_code::kAdDisplayFailed:
      return "AdDisplayFailed";
    case error_code::kFullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case error_code::kAdNotReady:
      return "AdNotReady";
    case error_code::kSdkNotInitialized:
      return "SdkNotInitialized";
    default:
      // The code is a plain int and may be one not listed here, so its number is kept: 500 gives
      // "Code500".
      return fmt::format("Code{}", code);
  }
}

FullscreenAdEvents& MaxSdk::events(FullscreenFormat format) {
  switch (format) {
    case FullscreenFormat::Interstitial:
      return interstitial;
    case FullscreenFormat::Rewarded:
      return rewarded;
    case FullscreenFormat::AppOpen:
      return appOpen;
  }
  // A reference must be returned even for an unlisted value, so the interstitial events serve as
  // the fallback.
  return interstitial;
}

}  // namespace sdk::max
