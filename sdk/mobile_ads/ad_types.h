// The values that travel between the AdMob SDK stand-in and its caller: requests with their
// extras, errors, paid values, response info, the start-up status, the request
// configuration, and banner sizes and positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::mobile_ads {

// The event log's service and kind for everything this SDK receives and raises.
inline constexpr std::string_view kService = "admob";
inline constexpr std::string_view kKindSdk = "sdk";

// How exact a paid value is; the names are the texts the SDK reports.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };
std::string_view ToString(AdValuePrecision precision);
// Unknown for a text that names no precision.
AdValuePrecision PrecisionFromString(std::string_view text);

// What one impression earned, in whole micro-units of `currencyCode`.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

// Which network filled a request. Lives as long as the ad it came with.
struct ResponseInfo {
  std::string responseId;
  std::string adSourceName;
  // One line for logs: {"response_id": ..., "ad_source_name": ...}.
  std::string ToString() const;
};

// A failed load or show. `response` is empty for a load that never reached the network.
struct AdError {
  std::string domain = "sandbox.admob";
  int code = 0;
  std::string message;
  std::optional<ResponseInfo> response;
  // "Code: 3, Message: No fill., Domain: ..." for logs.
  std::string ToString() const;
  // The response info as text, or "null".
  std::string ResponseText() const;
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

// One request's string extras, kept in the order they were added (a key added twice keeps
// both, as sent).
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  void AddExtra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
  }
};

enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
enum class TagForChildDirectedTreatment { Unspecified, False, True };
enum class TagForUnderAgeOfConsent { Unspecified, False, True };
std::string_view ToString(MaxAdContentRating rating);
std::string_view ToString(TagForChildDirectedTreatment tag);
std::string_view ToString(TagForUnderAgeOfConsent tag);

// Settings that apply to every later request.
struct RequestConfiguration {
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
  TagForChildDirectedTreatment tagForChildDirectedTreatment =
      TagForChildDirectedTreatment::Unspecified;
  TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
  std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };
std::string_view ToString(AdapterState state);

// The start-up state of one mediated network.
struct AdapterStatus {
  std::string className;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};
using InitializationStatus = std::vector<AdapterStatus>;

enum class AdSizeKind { Banner, SmartBanner, AnchoredAdaptive, MediumRectangle };
std::string_view ToString(AdSizeKind kind);

// A banner's size in density-independent pixels (160 dpi); pixels follow the screen.
struct AdSize {
  AdSizeKind kind = AdSizeKind::Banner;
  int widthDp = 320;
  int heightDp = 50;

  static AdSize Banner() { return {AdSizeKind::Banner, 320, 50}; }
  static AdSize MediumRectangle() { return {AdSizeKind::MediumRectangle, 300, 250}; }
  // Full screen width; 32 dp high on screens up to 400 dp high, 50 up to 720, else 90.
  static AdSize SmartBanner();
  // `widthDp` wide (full screen width when 0 or less), 15% of it high within 50..90 dp and
  // never above 15% of the screen's height in the current orientation.
  static AdSize AnchoredAdaptive(int widthDp = 0);

  // Screen pixels at the current screen density.
  float WidthInPixels() const;
  float HeightInPixels() const;
};

enum class AdPosition { Top, Bottom };
std::string_view ToString(AdPosition position);

}  // namespace sdk::mobile_ads
