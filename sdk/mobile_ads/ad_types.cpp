/*
 * Turns ad values into text and works out banner sizes. The ToString functions give fixed names,
 * and PrecisionFromString reads the precision names back through the same function. Banner sizes
 * are held in dp, taken from the engine screen's dpi, width and height at the moment of the call.
 * An AdSize keeps the dp it was made with, while its pixel size is computed afresh on each call
 * and so follows a later change in density.
 */
#include "sdk/mobile_ads/ad_types.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/screen.h"

namespace sdk::mobile_ads {
namespace {

float PixelsPerDp() {
  // At 160 dpi one dp is one pixel. At 420 dpi this gives 2.625, so a screen 1080 pixels wide is
  // 411 dp. The dp helpers divide by it, so the dpi has to be above zero.
  return engine::Screen::dpi() / 160.f;
}
int ScreenWidthDp() {
  return static_cast<int>(std::lround(static_cast<float>(engine::Screen::width()) / PixelsPerDp()));
}
int ScreenHeightDp() {
  return static_cast<int>(
      std::lround(static_cast<float>(engine::Screen::height()) / PixelsPerDp()));
}

}  // namespace

std::string_view ToString(AdValuePrecision precision) {
  switch (precision) {
    case AdValuePrecision::Unknown:
      return "Unknown";
    case AdValuePrecision::Estimated:
      return "Estimated";
    case AdValuePrecision::PublisherProvided:
      return "PublisherProvided";
    case AdValuePrecision::Precise:
      return "Precise";
  }
  return "Unknown";
}

AdValuePrecision PrecisionFromString(std::string_view text) {
  for (AdValuePrecision p : {AdValuePrecision::Estimated, AdValuePrecision::PublisherProvided,
                             AdValuePrecision::Precise}) {
    // The match is exact, so "precise" in lower case ends as Unknown. Unknown itself is not in the
    // list because it is the fallback.
    if (ToString(p) == text) return p;
  }
  return AdValuePrecision::Unknown;
}

std::string ResponseInfo::ToString() const {
  // Through the JSON writer, so a source name with quotes stays one well-formed line.
  nlohmann::ordered_json json;
  json["response_id"] = responseId;
  json["ad_source_name"] = adSourceName;
  // The replace handler swaps invalid UTF-8 for the replacement character, where the default
  // handler would throw; -1 keeps the output on one line.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AdError::ToString() const {
  return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain);
}

std::string AdError::ResponseText() const {
  return response ? response->ToString() : "null";
}

std::string_view ToString(MaxAdContentRating rating) {
  switch (rating) {
    case MaxAdContentRating::Unspecified:
      return "Unspecified";
    case MaxAdContentRating::G:
      return "G";
    case MaxAdContentRating::PG:
      return "PG";
    case MaxAdContentRating::T:
      return "T";
    case MaxAdContentRating::MA:
      return "MA";
  }
  return "Unspecified";
}

std::string_view ToString(TagForChildDirectedTreatment tag) {
  switch (tag) {
    case TagForChildDirectedTreatment::Unspecified:
      return "Unspecified";
    case TagForChildDirectedTreatment::False:
      return "False";
    case TagForChildDirectedTreatment::True:
      return "True";
  }
  return "Unspecified";
}

std::string_view ToString(TagForUnderAgeOfConsent tag) {
  switch (tag) {
    case TagForUnderAgeOfConsent::Unspecified:
      return "Unspecified";
    case TagForUnderAgeOfConsent::False:
      return "False";
    case TagForUnderAgeOfConsent::True:
      return "True";
  }
  return "Unspecified";
}

std::string_view ToString(AdapterState state) {
  return state == AdapterState::Ready ? "Ready" : "NotReady";
}

std::string_view ToString(AdSizeKind kind) {
  switch (kind) {
    case AdSizeKind::Banner:
      return "Banner";
    case AdSizeKind::SmartBanner:
      return "SmartBanner";
    case AdSizeKind::AnchoredAdaptive:
      return "AnchoredAdaptive";
    case AdSizeKind::MediumRectangle:
      return "MediumRectangle";
  }
  return "Banner";
}

AdSize AdSize::SmartBanner() {
  const int heightDp = ScreenHeightDp();
  return {AdSizeKind::SmartBanner, ScreenWidthDp(),
          heightDp <= 400   ? 32
          : heightDp <= 720 ? 50
                            : 90};
}

AdSize AdSize::AnchoredAdaptive(int widthDp) {
  const int width = widthDp > 0 ? widthDp : ScreenWidthDp();
  // A width of 411 dp gives 61.65, rounded to 62; 731 dp gives 110, held at 90.
  int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90);
  // The screen cap comes last and wins over the 50 dp minimum: on a screen 310 dp high it is 46.
  // The max with 1 keeps the height above zero on a tiny screen.
  height = std::min(height, std::max(1, static_cast<int>(ScreenHeightDp() * 0.15)));
  return {AdSizeKind::AnchoredAdaptive, width, height};
}

float AdSize::WidthInPixels() const {
  return static_cast<float>(widthDp) * PixelsPerDp();
}
float AdSize::HeightInPixels() const {
  return static_cast<float>(heightDp) * PixelsPerDp();
}

std::string_view ToString(AdPosition position) {
  return position == AdPosition::Top ? "Top" : "Bottom";
}

}  // namespace sdk::mobile_ads
