// The enumerations of the ad model. Member names are texts on the wire (logs, analytics
// parameters, preference keys, remote values, the ad-order document), so they are spelled
// exactly as the format needs, odd spellings included (`ADConditionShowReult`).
// MemberName / ParseMember turn them into and out of those texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

enum class SupportedAdTypes : std::int32_t {
  None = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 3,
  AppOpen = 4,
  Native = 5,
  MREC = 6
};
enum class SupportedAdvertisers : std::int32_t { Admob = 0, AppLovin = 1 };
enum class SupportedPlatforms : std::int32_t { Android = 0, iOS = 1, Windows = 2 };
enum class UserConsent : std::int32_t { Unset = 0, Accept = 1, Deny = 2 };
// `UserConsent` and `CcpaConsent` name the preference keys of the consent choices; the other
// members name build switches of the settings editor and are not read at run time.
enum class MobileAdsConstants : std::int32_t {
  UserConsent = 0,
  CcpaConsent = 1,
  USE_ADMOB = 2,
  USE_NATIVE_AD = 3,
  USE_MREC_AD = 4,
  USE_APPLOVIN = 5
};
enum class BannerType : std::int32_t { None = 0, Banner = 1, SmartBanner = 2, Adaptive = 3 };
enum class BannerPosition : std::int32_t { Top = 0, Bottom = 1 };
enum class MrecPosition : std::int32_t {
  BottomCenter = 0,
  TopCenter = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Centered = 6,
  CenterLeft = 7,
  CenterRight = 8
};
enum class LoadAdsType : std::int32_t { Automatic = 0, Manual = 1 };
enum class ADConditionShowReult : std::int32_t {
  Co_Eligible = 0,
  Ad_Not_Loaded = 1,
  Ad_Removed = 2,
  Not_Enough_Interval_Time_With_Inter = 3,
  Not_Enough_Interval_Time_With_Reward = 4,
  Not_Enough_Interval_Time_With_AppOpen = 5,
  Not_Enough_Interval_Time_From_Start = 6
};
enum class NativeAdComponentType : std::int32_t {
  Image = 0,
  Icon = 1,
  AdChoices = 2,
  HeadlineText = 3,
  BodyText = 4,
  AdvertiserText = 5,
  CTA = 6,
  Store = 7,
  Price = 8
};
// Only ordered selection exists; `Weight` has no behaviour.
enum class MediationTypes : std::int32_t { Order = 0, Weight = 1 };

// The member's name ("Admob", "Interstitial", ...); "" for a value outside the enumeration.
std::string_view MemberName(SupportedAdTypes value);
std::string_view MemberName(SupportedAdvertisers value);
std::string_view MemberName(SupportedPlatforms value);
std::string_view MemberName(UserConsent value);
std::string_view MemberName(MobileAdsConstants value);
std::string_view MemberName(BannerType value);
std::string_view MemberName(BannerPosition value);
std::string_view MemberName(MrecPosition value);
std::string_view MemberName(LoadAdsType value);
std::string_view MemberName(ADConditionShowReult value);
std::string_view MemberName(NativeAdComponentType value);
std::string_view MemberName(MediationTypes value);

// The member whose name is exactly `text` (case-sensitive); none otherwise.
template <class E>
std::optional<E> ParseMember(std::string_view text);

// A stored or delivered consent number as the enumeration: 1 Accept, 2 Deny, anything else
// (missing, 0, out of range) Unset.
UserConsent ConsentFromStored(std::int64_t stored);

// clang-format off
template <> struct EnumMembers<SupportedAdTypes> { static constexpr std::array values{
  SupportedAdTypes::None, SupportedAdTypes::Banner, SupportedAdTypes::Interstitial,
  SupportedAdTypes::Rewarded, SupportedAdTypes::AppOpen, SupportedAdTypes::Native,
  SupportedAdTypes::MREC}; };
template <> struct EnumMembers<SupportedAdvertisers> { static constexpr std::array values{
  SupportedAdvertisers::Admob, SupportedAdvertisers::AppLovin}; };
template <> struct EnumMembers<SupportedPlatforms> { static constexpr std::array values{
  SupportedPlatforms::Android, SupportedPlatforms::iOS, SupportedPlatforms::Windows}; };
template <> struct EnumMembers<UserConsent> { static constexpr std::array values{
  UserConsent::Unset, UserConsent::Accept, UserConsent::Deny}; };
template <> struct EnumMembers<MobileAdsConstants> { static constexpr std::array values{
  MobileAdsConstants::UserConsent, MobileAdsConstants::CcpaConsent, MobileAdsConstants::USE_ADMOB,
  MobileAdsConstants::USE_NATIVE_AD, MobileAdsConstants::USE_MREC_AD,
  MobileAdsConstants::USE_APPLOVIN}; };
template <> struct EnumMembers<BannerType> { static constexpr std::array values{
  BannerType::None, BannerType::Banner, BannerType::SmartBanner, BannerType::Adaptive}; };
template <> struct EnumMembers<BannerPosition> { static constexpr std::array values{
  BannerPosition::Top, BannerPosition::Bottom}; };
template <> struct EnumMembers<MrecPosition> { static constexpr std::array values{
  MrecPosition::BottomCenter, MrecPosition::TopCenter, MrecPosition::TopLeft,
  MrecPosition::TopRight, MrecPosition::BottomLeft, MrecPosition::BottomRight,
  MrecPosition::Centered, MrecPosition::CenterLeft, MrecPosition::CenterRight}; };
template <> struct EnumMembers<LoadAdsType> { static constexpr std::array values{
  LoadAdsType::Automatic, LoadAdsType::Manual}; };
template <> struct EnumMembers<ADConditionShowReult> { static constexpr std::array values{
  ADConditionShowReult::Co_Eligible, ADConditionShowReult::Ad_Not_Loaded,
  ADConditionShowReult::Ad_Removed, ADConditionShowReult::Not_Enough_Interval_Time_With_Inter,
  ADConditionShowReult::Not_Enough_Interval_Time_With_Reward,
  ADConditionShowReult::Not_Enough_Interval_Time_With_AppOpen,
  ADConditionShowReult::Not_Enough_Interval_Time_From_Start}; };
template <> struct EnumMembers<NativeAdComponentType> { static constexpr std::array values{
  NativeAdComponentType::Image, NativeAdComponentType::Icon, NativeAdComponentType::AdChoices,
  NativeAdComponentType::HeadlineText, NativeAdComponentType::BodyText,
  NativeAdComponentType::AdvertiserText, NativeAdComponentType::CTA, NativeAdComponentType::Store,
  NativeAdComponentType::Price}; };
template <> struct EnumMembers<MediationTypes> { static constexpr std::array values{
  MediationTypes::Order, MediationTypes::Weight}; };
// clang-format on

template <class E>
std::optional<E> ParseMember(std::string_view text) {
  for (E member : EnumMembers<E>::values) {
    if (MemberName(member) == text) return member;
  }
  return std::nullopt;
}

namespace detail {
// An enumeration field of a settings asset: its member name or its number. Anything else is
// logged and keeps the field's value.
template <class E>
struct AdEnumCodec {
  static void Read(E& out, const engine::Json& j, const engine::ReadContext& ctx) {
    if (j.is_string()) {
      if (auto member = ParseMember<E>(j.get<std::string>())) {
        out = *member;
        return;
      }
    } else if (j.is_number_integer()) {
      const auto number = j.get<std::int64_t>();
      for (E member : EnumMembers<E>::values) {
        if (static_cast<std::int64_t>(member) == number) {
          out = member;
          return;
        }
      }
    }
    engine::Log::Warning("{}: {} is not a member name; kept {}", ctx.Where(), j.dump(),
                         MemberName(out));
  }
  static engine::Json Write(const E& v, const engine::WriteContext&) {
    return engine::Json(std::string(MemberName(v)));
  }
};
}  // namespace detail

}  // namespace KobuToolKit

namespace engine {
// clang-format off
template <> struct FieldCodec<KobuToolKit::SupportedAdTypes> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::SupportedAdTypes> {};
template <> struct FieldCodec<KobuToolKit::SupportedAdvertisers> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::SupportedAdvertisers> {};
template <> struct FieldCodec<KobuToolKit::SupportedPlatforms> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::SupportedPlatforms> {};
template <> struct FieldCodec<KobuToolKit::BannerType> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::BannerType> {};
template <> struct FieldCodec<KobuToolKit::BannerPosition> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::BannerPosition> {};
template <> struct FieldCodec<KobuToolKit::MrecPosition> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::MrecPosition> {};
template <> struct FieldCodec<KobuToolKit::LoadAdsType> : KobuToolKit::detail::AdEnumCodec<KobuToolKit::LoadAdsType> {};
// clang-format on
}  // namespace engine
