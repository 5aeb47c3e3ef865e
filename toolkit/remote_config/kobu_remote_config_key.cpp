/*
 * Turns a configuration key into the exact text that names it, through one switch that pairs each
 * enumerator with a literal. It keeps no state and allocates nothing, so the order of calls does
 * not matter. The texts are written out by hand, so renaming an enumerator does not change the
 * text sent for it. A new key has to be added in three places that must agree: the enum, its
 * EnumMembers list and this switch.
 */
#include "toolkit/remote_config/kobu_remote_config_key.h"

namespace KobuToolKit {

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them without copying.
std::string_view ToString(KobuRemoteConfigKey key) {
  switch (key) {
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a key added to the enum but not here.
    case KobuRemoteConfigKey::version_force_update:
      return "version_force_update";
    case KobuRemoteConfigKey::notification_permissions_android:
      return "notification_permissions_android";
    case KobuRemoteConfigKey::rate_type:
      return "rate_type";
    case KobuRemoteConfigKey::interval_appopen_from_start:
      return "interval_appopen_from_start";
    case KobuRemoteConfigKey::interval_between_appopen:
      return "interval_between_appopen";
    case KobuRemoteConfigKey::interval_between_appopen_interstitial:
      return "interval_between_appopen_interstitial";
    case KobuRemoteConfigKey::interval_between_appopen_rewarded:
      return "interval_between_appopen_rewarded";
    case KobuRemoteConfigKey::banner_type:
      return "banner_type";
    case KobuRemoteConfigKey::banner_position:
      return "banner_position";
    case KobuRemoteConfigKey::use_collapsible_banner:
      return "use_collapsible_banner";
    case KobuRemoteConfigKey::interval_collapsible_banner_from_start:
      return "interval_collapsible_banner_from_start";
    case KobuRemoteConfigKey::hide_banner_when_show_appopen:
      return "hide_banner_when_show_appopen";
    case KobuRemoteConfigKey::hide_banner_when_show_interstitial:
      return "hide_banner_when_show_interstitial";
    case KobuRemoteConfigKey::hide_banner_when_show_rewarded:
      return "hide_banner_when_show_rewarded";
    // Both odd spellings belong to the key. Correcting them here would ask the service for a
    // different key.
    case KobuRemoteConfigKey::interval_beetween_collasible_banner:
      return "interval_beetween_collasible_banner";
    case KobuRemoteConfigKey::mrec_position:
      return "mrec_position";
    case KobuRemoteConfigKey::interval_interstitial_from_start:
      return "interval_interstitial_from_start";
    case KobuRemoteConfigKey::interval_between_interstitial:
      return "interval_between_interstitial";
    case KobuRemoteConfigKey::interval_between_interstitial_rewarded:
      return "interval_between_interstitial_rewarded";
    case KobuRemoteConfigKey::interval_between_interstitial_appopen:
      return "interval_between_interstitial_appopen";
    case KobuRemoteConfigKey::max_retry_load_ad:
      return "max_retry_load_ad";
    case KobuRemoteConfigKey::wait_addition_retry_load_ad:
      return "wait_addition_retry_load_ad";
    case KobuRemoteConfigKey::enable_show_loading_ads:
      return "enable_show_loading_ads";
    case KobuRemoteConfigKey::enable_custom_show_loading:
      return "enable_custom_show_loading";
    case KobuRemoteConfigKey::time_show_loading_ads:
      return "time_show_loading_ads";
    case KobuRemoteConfigKey::admob_key:
      return "admob_key";
    case KobuRemoteConfigKey::applovin_key:
      return "applovin_key";
    case KobuRemoteConfigKey::ads_order:
      return "ads_order";
    case KobuRemoteConfigKey::rate_order:
      return "rate_order";
    case KobuRemoteConfigKey::enable_network_reachable:
      return "enable_network_reachable";
    case KobuRemoteConfigKey::enable_internet_connection:
      return "enable_internet_connection";
    case KobuRemoteConfigKey::interval_check_internet_connection:
      return "interval_check_internet_connection";
  }
  // Reached only by a number outside the enum, such as a cast from 32, since the declared members
  // 0 to 31 return above. The empty view holds a null pointer, so its data() must not be used as a
  // C string.
  return {};
}

}  // namespace KobuToolKit
