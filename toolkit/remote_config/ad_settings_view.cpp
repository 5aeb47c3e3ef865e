/*
 * Binds the ad settings asset's keys to AdSettingsView. Plain fields are bound directly, while the
 * three enumeration fields are kept as text and go through MemberField, which hands each read to
 * ReadMember. An asset may give such a field as a name or as a number; after a successful read the
 * field holds the name, and that is what gets written.
 */
#include "toolkit/remote_config/ad_settings_view.h"

#include <array>
#include <functional>
#include <span>

#include "engine/core/log.h"

namespace KobuToolKit {
namespace {

// The order in these tables is the numbering: a bannerType of 2 reads as "SmartBanner", so a
// reorder or an insertion changes what stored numbers mean.
constexpr std::array<std::string_view, 4> kBannerTypes{"None", "Banner", "SmartBanner", "Adaptive"};
constexpr std::array<std::string_view, 2> kBannerPositions{"Top", "Bottom"};
constexpr std::array<std::string_view, 9> kMrecPositions{
    "BottomCenter", "TopCenter", "TopLeft",    "TopRight",   "BottomLeft",
    "BottomRight",  "Centered",  "CenterLeft", "CenterRight"};

// An enumeration field as its member name: the name itself or the member's number. Anything
// else keeps the field as it was.
void ReadMember(std::string& field, const engine::Json& j,
                std::span<const std::string_view> members, std::string_view fieldName) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    // The match is exact, including case: "top" is refused where "Top" is accepted.
    for (std::string_view member : members) {
      if (member == name) {
        field = name;
        return;
      }
    }
  } else if (j.is_number_integer()) {
    const auto index = j.get<std::int64_t>();
    // The sign is checked before the cast, since -1 as size_t would be a huge index. With two
    // banner positions, 0 and 1 pass and 2 is refused.
    if (index >= 0 && index < static_cast<std::int64_t>(members.size())) {
      field = std::string(members[static_cast<std::size_t>(index)]);
      return;
    }
  }
  // Reached by an unknown name, a number out of range and any other JSON type; the field has not
  // been touched by then.
  engine::Log::Warning("AdSettingsData: field '{}' is not a member of its enumeration; kept {}",
                       fieldName, field);
}

template <std::size_t N>
void MemberField(engine::FieldSet<AdSettingsView>& f, std::string_view name,
                 std::string AdSettingsView::*member,
                 const std::array<std::string_view, N>& members) {
  // The setter may run after this call has returned, so it copies the name out of its view. The
  // table is held by reference, which is valid because the tables passed in are constants that
  // live as long as the program.
  f.Property<engine::Json>(
      name, [member](const AdSettingsView& v) { return engine::Json(v.*member); },
      [member, &members, name = std::string(name)](AdSettingsView& v, const engine::Json& j) {
        ReadMember(v.*member, j, members, name);
      });
}

}  // namespace

void AdSettingsView::Fields(engine::FieldSet<AdSettingsView>& f) {
  // clang-format off
  using V = AdSettingsView;
  f("IntervalAppOpenFromStart", &V::IntervalAppOpenFromStart)
   ("IntervalBetweenAppOpen", &V::IntervalBetweenAppOpen)
   ("IntervalBetweenAppOpenInterstitial", &V::IntervalBetweenAppOpenInterstitial)
   ("IntervalBetweenAppOpenRewarded", &V::IntervalBetweenAppOpenRewarded)
   ("IntervalInterstitialFromStart", &V::IntervalInterstitialFromStart)
   ("IntervalBetweenInterstitial", &V::IntervalBetweenInterstitial)
   ("IntervalBetweenInterstitialRewarded", &V::IntervalBetweenInterstitialRewarded)
   ("IntervalBetweenInterstitialAppOpen", &V::IntervalBetweenInterstitialAppOpen)
   ("MaxRetryLoadAd", &V::MaxRetryLoadAd)
   ("WaitAdditionRetryLoadAd", &V::WaitAdditionRetryLoadAd)
   ("enableLoadingShow", &V::enableLoadingShow)
   ("enableCustomLoadingShow", &V::enableCustomLoadingShow)
   ("timeLoadingShow", &V::timeLoadingShow);
  // These fields cannot join the plain chain: bound as ordinary strings they would miss the number
  // form and the check against the table.
  MemberField(f, "bannerType", &V::bannerType, kBannerTypes);
  MemberField(f, "bannerPosition", &V::bannerPosition, kBannerPositions);
  f("useAdmobCollapsibleBanner", &V::useAdmobCollapsibleBanner)
   ("intervalCollapsibleBannerFromStart", &V::intervalCollapsibleBannerFromStart)
   ("hideBannerWhenShowAppOpen", &V::hideBannerWhenShowAppOpen)
   ("hideBannerWhenShowInterstitial", &V::hideBannerWhenShowInterstitial)
   ("hideBannerWhenShowRewarded", &V::hideBannerWhenShowRewarded)
   ("intervalBetweenCollapsibleBanner", &V::intervalBetweenCollapsibleBanner);
  MemberField(f, "mrecPosition", &V::mrecPosition, kMrecPositions);
  f("AdmobKey", &V::AdmobKey)("ApplovinKey", &V::ApplovinKey)("adOrderJson", &V::adOrderJson);
  // clang-format on
}

}  // namespace KobuToolKit
