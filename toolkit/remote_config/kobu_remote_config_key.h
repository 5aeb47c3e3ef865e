// The remote configuration keys of the toolkit. Each member's name is the key's text on the
// wire, spelling included ("interval_beetween_collasible_banner").
#pragma once

#include <array>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

// Members are numbered from 0 in the order written, so version_force_update is 0 and
// interval_check_internet_connection is 31. Inserting one in the middle shifts the numbers of
// those after it; the text from ToString does not depend on the number and stays the same.
enum class KobuRemoteConfigKey {
  version_force_update,
  notification_permissions_android,
  rate_type,
  interval_appopen_from_start,
  interval_between_appopen,
  interval_between_appopen_interstitial,
  interval_between_appopen_rewarded,
  banner_type,
  banner_position,
  use_collapsible_banner,
  interval_collapsible_banner_from_start,
  hide_banner_when_show_appopen,
  hide_banner_when_show_interstitial,
  hide_banner_when_show_rewarded,
  // Spelled as the key itself is; ToString and the EnumMembers list use the same spelling, so the
  // three change together or not at all.
  interval_beetween_collasible_banner,
  mrec_position,
  interval_interstitial_from_start,
  interval_between_interstitial,
  interval_between_interstitial_rewarded,
  interval_between_interstitial_appopen,
  max_retry_load_ad,
  wait_addition_retry_load_ad,
  enable_show_loading_ads,
  enable_custom_show_loading,
  time_show_loading_ads,
  admob_key,
  applovin_key,
  ads_order,
  rate_order,
  enable_network_reachable,
  enable_internet_connection,
  interval_check_internet_connection,
};

// The member's name, which is the key.
std::string_view ToString(KobuRemoteConfigKey key);

// Lets generic code walk the keys, which C++ cannot list from the enum by itself. The
// specialization sits beside the enum because it has to be declared before any use that would
// instantiate the general template for this type.
template <>
struct EnumMembers<KobuRemoteConfigKey> {
  // The element type and the size, 32, are deduced from the list, so a forgotten key still
  // compiles and is merely left out of every walk over the array. The order follows the enum, so
  // values[i] is the member numbered i: values[7] is banner_type.
  static constexpr std::array values{
      KobuRemoteConfigKey::version_force_update,
      KobuRemoteConfigKey::notification_permissions_android,
      KobuRemoteConfigKey::rate_type,
      KobuRemoteConfigKey::interval_appopen_from_start,
      KobuRemoteConfigKey::interval_between_appopen,
      KobuRemoteConfigKey::interval_between_appopen_interstitial,
      KobuRemoteConfigKey::interval_between_appopen_rewarded,
      KobuRemoteConfigKey::banner_type,
      KobuRemoteConfigKey::banner_position,
      KobuRemoteConfigKey::use_collapsible_banner,
      KobuRemoteConfigKey::interval_collapsible_banner_from_start,
      KobuRemoteConfigKey::hide_banner_when_show_appopen,
      KobuRemoteConfigKey::hide_banner_when_show_interstitial,
      KobuRemoteConfigKey::hide_banner_when_show_rewarded,
      KobuRemoteConfigKey::interval_beetween_collasible_banner,
      KobuRemoteConfigKey::mrec_position,
      KobuRemoteConfigKey::interval_interstitial_from_start,
      KobuRemoteConfigKey::interval_between_interstitial,
      KobuRemoteConfigKey::interval_between_interstitial_rewarded,
      KobuRemoteConfigKey::interval_between_interstitial_appopen,
      KobuRemoteConfigKey::max_retry_load_ad,
      KobuRemoteConfigKey::wait_addition_retry_load_ad,
      KobuRemoteConfigKey::enable_show_loading_ads,
      KobuRemoteConfigKey::enable_custom_show_loading,
      KobuRemoteConfigKey::time_show_loading_ads,
      KobuRemoteConfigKey::admob_key,
      KobuRemoteConfigKey::applovin_key,
      KobuRemoteConfigKey::ads_order,
      KobuRemoteConfigKey::rate_order,
      KobuRemoteConfigKey::enable_network_reachable,
      KobuRemoteConfigKey::enable_internet_connection,
      KobuRemoteConfigKey::interval_check_internet_connection,
  };
};

}  // namespace KobuToolKit
