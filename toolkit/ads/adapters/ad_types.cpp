/*
 * Turns the ad enumerations into their texts and stored consent numbers into UserConsent. Each
 * MemberName overload holds a constant table indexed by the member's number and leaves the range
 * check to NameIn. ParseMember and the asset codec in the header compare against these same texts,
 * so changing one alters both what is written and what is recognized.
 */
#include "toolkit/ads/adapters/ad_types.h"

namespace KobuToolKit {
namespace {

// Works only for enumerations numbered from 0 without gaps. The signed 64-bit index lets a
// negative value be caught before the cast to size_t: with 7 names, 6 gives the last one, while 7
// and -1 give an empty view.
template <class E, std::size_t N>
std::string_view NameIn(E value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view MemberName(SupportedAdTypes value) {
  // Static storage keeps the returned views valid after the call. The array size is written by
  // hand: a size larger than the list compiles and leaves empty names at the end.
  static constexpr std::array<std::string_view, 7> kNames{
      "None", "Banner", "Interstitial", "Rewarded", "AppOpen", "Native", "MREC"};
  return NameIn(value, kNames);
}
std::string_view MemberName(SupportedAdvertisers value) {
  // MediationSettings copies these texts into `advertiserName`.
  static constexpr std::array<std::string_view, 2> kNames{"Admob", "AppLovin"};
  return NameIn(value, kNames);
}
std::string_view MemberName(SupportedPlatforms value) {
  static constexpr std::array<std::string_view, 3> kNames{"Android", "iOS", "Windows"};
  return NameIn(value, kNames);
}
std::string_view MemberName(UserConsent value) {
  static constexpr std::array<std::string_view, 3> kNames{"Unset", "Accept", "Deny"};
  return NameIn(value, kNames);
}
std::string_view MemberName(MobileAdsConstants value) {
  static constexpr std::array<std::string_view, 6> kNames{
      "UserConsent", "CcpaConsent", "USE_ADMOB", "USE_NATIVE_AD", "USE_MREC_AD", "USE_APPLOVIN"};
  return NameIn(value, kNames);
}
std::string_view MemberName(BannerType value) {
  // None takes index 0 here, so Banner is 1; BannerPosition below has no None and starts with a
  // real choice.
  static constexpr std::array<std::string_view, 4> kNames{"None", "Banner", "SmartBanner",
                                                          "Adaptive"};
  return NameIn(value, kNames);
}
std::string_view MemberName(BannerPosition value) {
  static constexpr std::array<std::string_view, 2> kNames{"Top", "Bottom"};
  return NameIn(value, kNames);
}
std::string_view MemberName(MrecPosition value) {
  // Order must follow the enumeration, not the layout on screen: 0 is "BottomCenter" and 6 is
  // "Centered". Two swapped texts would compile and mislabel both positions.
  static constexpr std::array<std::string_view, 9> kNames{
      "BottomCenter", "TopCenter", "TopLeft",    "TopRight",   "BottomLeft",
      "BottomRight",  "Centered",  "CenterLeft", "CenterRight"};
  return NameIn(value, kNames);
}
std::string_view MemberName(LoadAdsType value) {
  static constexpr std::array<std::string_view, 2> kNames{"Automatic", "Manual"};
  return NameIn(value, kNames);
}
std::string_view MemberName(ADConditionShowReult value) {
  static constexpr std::array<std::string_view, 7> kNames{"Co_Eligible",
                                                          "Ad_Not_Loaded",
                                                          "Ad_Removed",
                                                          "Not_Enough_Interval_Time_With_Inter",
                                                          "Not_Enough_Interval_Time_With_Reward",
                                                          "Not_Enough_Interval_Time_With_AppOpen",
                                                          "Not_Enough_Interval_Time_From_Start"};
  return NameIn(value, kNames);
}
std::string_view MemberName(NativeAdComponentType value) {
  static constexpr std::array<std::string_view, 9> kNames{
      "Image",          "Icon", "AdChoices", "HeadlineText", "BodyText",
      "AdvertiserText", "CTA",  "Store",     "Price"};
  return NameIn(value, kNames);
}
std::string_view MemberName(MediationTypes value) {
  static constexpr std::array<std::string_view, 2> kNames{"Order", "Weight"};
  return NameIn(value, kNames);
}

// Compares the full 64-bit number before any narrowing, so 4294967297 (2^32 + 1) gives Unset,
// where a cast to 32 bits would have made it 1, Accept.
UserConsent ConsentFromStored(std::int64_t stored) {
  if (stored == 1) return UserConsent::Accept;
  if (stored == 2) return UserConsent::Deny;
  return UserConsent::Unset;
}

}  // namespace KobuToolKit
