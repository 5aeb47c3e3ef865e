// The analytics hub's names: event names, parameter names and the ad vocabulary. Member
// names are sent exactly as written; members ending in "_" are prefixes to which a number is
// appended ("campaign_session_" + 3).
#pragma once

#include <array>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

// The numbers are implicit and shift when a member is inserted above others, so the text is the
// stable form to store or send. A new member needs three edits: here, in its ToString switch and
// in the EnumMembers list below.
enum class EventNameTracking {
  general_user_active,
  loading_start,
  loading_end,
  tutorial_begin,
  tutorial_complete,
  // The underscore at the end marks a prefix; sent without its number, the steps could not be told
  // apart.
  tutorial_step_,
  setting_sound,
  setting_music,
  setting_vibrate,
  rate_show,
  rate_notnow,
  rate_submit,
  spend_virtual_currency,
  earn_virtual_currency,
  campaign_level_complete_,
  campaign_levelup_,
  // Complete as it stands, although its neighbours are prefixes.
  campaign_first_open,
  campaign_day_,
  campaign_session_,
  campaign_ad_total_view_,
  campaign_ad_inter_view_,
  campaign_ad_video_view_,
  cross_frame_show,
  cross_list_show,
  cross_frame_click,
  cross_list_click,
};

// The member's name, which is the text sent.
std::string_view ToString(EventNameTracking value);

// Gives generic enumeration code the members as data, since the language has no way to list them
// itself.
template <>
struct EnumMembers<EventNameTracking> {
  // Kept in declaration order, so values[i] is the member whose number is i: values[1] is
  // loading_start. The array's length is deduced from the list, so this declaration compiles just
  // as well with a member left out.
  static constexpr std::array values{
      EventNameTracking::general_user_active,
      EventNameTracking::loading_start,
      EventNameTracking::loading_end,
      EventNameTracking::tutorial_begin,
      EventNameTracking::tutorial_complete,
      EventNameTracking::tutorial_step_,
      EventNameTracking::setting_sound,
      EventNameTracking::setting_music,
      EventNameTracking::setting_vibrate,
      EventNameTracking::rate_show,
      EventNameTracking::rate_notnow,
      EventNameTracking::rate_submit,
      EventNameTracking::spend_virtual_currency,
      EventNameTracking::earn_virtual_currency,
      EventNameTracking::campaign_level_complete_,
      EventNameTracking::campaign_levelup_,
      EventNameTracking::campaign_first_open,
      EventNameTracking::campaign_day_,
      EventNameTracking::campaign_session_,
      EventNameTracking::campaign_ad_total_view_,
      EventNameTracking::campaign_ad_inter_view_,
      EventNameTracking::campaign_ad_video_view_,
      EventNameTracking::cross_frame_show,
      EventNameTracking::cross_list_show,
      EventNameTracking::cross_frame_click,
      EventNameTracking::cross_list_click,
  };
};

// Parameter names; some members are event names or platform labels.
enum class ParamEventTracking {
  loading_time,
  value,
  day,
  session,
  rate_position,
  rate_star,
  virtual_currency_name,
  item_name,
  source,
  cross_frame_position,
  cross_list_position,
  package_name,
  // From here to ad_impression_iron the members are not parameter keys but texts of the other
  // kinds named above.
  ad_impression,
  ad_paid,
  Admob,
  Applovin,
  ironSource,
  ad_impression_admob,
  ad_impression_max,
  ad_impression_iron,
  // Also a member of AdsTrackingEvent, as are ad_source and ad_unit_name. The enumerations are
  // scoped, so the type must be written out and decides which ToString runs.
  ad_platform,
  ad_source,
  ad_unit_name,
  ad_format,
  currency,
  microvalue,
};

// The member's name, which is the text sent.
std::string_view ToString(ParamEventTracking value);

template <>
struct EnumMembers<ParamEventTracking> {
  // Same order as the enumeration, from loading_time at 0 to microvalue at 25; a new member
  // belongs at the same place in both.
  static constexpr std::array values{
      ParamEventTracking::loading_time,
      ParamEventTracking::value,
      ParamEventTracking::day,
      ParamEventTracking::session,
      ParamEventTracking::rate_position,
      ParamEventTracking::rate_star,
      ParamEventTracking::virtual_currency_name,
      ParamEventTracking::item_name,
      ParamEventTracking::source,
      ParamEventTracking::cross_frame_position,
      ParamEventTracking::cross_list_position,
      ParamEventTracking::package_name,
      ParamEventTracking::ad_impression,
      ParamEventTracking::ad_paid,
      ParamEventTracking::Admob,
      ParamEventTracking::Applovin,
      ParamEventTracking::ironSource,
      ParamEventTracking::ad_impression_admob,
      ParamEventTracking::ad_impression_max,
      ParamEventTracking::ad_impression_iron,
      ParamEventTracking::ad_platform,
      ParamEventTracking::ad_source,
      ParamEventTracking::ad_unit_name,
      ParamEventTracking::ad_format,
      ParamEventTracking::currency,
      ParamEventTracking::microvalue,
  };
};

// Ad formats, then ad actions (the AdAction texts of AdEventData), then ad parameters.
// The values of the actions are fixed (create is 6) because adapters and mediation share them.
enum class AdsTrackingEvent {
  // The six formats take 0 to 5. A seventh placed after ad_mrec would push create to 7 and move
  // every action with it.
  ad_open = 0,
  ad_banner,
  ad_inter,
  ad_reward,
  ad_native,
  ad_mrec,
  // The actions run from 6 to 19, with loaded at 10 and closed at 17. A new one is added after
  // receive, so that the existing numbers stay.
  create,
  load,
  call_load,
  request,
  loaded,
  load_failed,
  call_show,
  open,
  opened,
  show_failed,
  clicked,
  closed,
  paid,
  receive,
  // The parameter names start at 20. They do move when an action is added above them, so only
  // their text should be relied on.
  ad_platform,
  ad_placement,
  ad_source,
  ad_unit_name,
  ad_error_message,
  ad_duration,
  ad_first,
  internet_status,
  ad_distance,
  show_result,
  note,
};

// The member's name, which is the text sent.
std::string_view ToString(AdsTrackingEvent value);

template <>
struct EnumMembers<AdsTrackingEvent> {
  // Covers formats, actions and parameters alike, 0 to 30 in order. Code that wants only the
  // actions has to pick out 6 to 19 itself.
  static constexpr std::array values{
      AdsTrackingEvent::ad_open,
      AdsTrackingEvent::ad_banner,
      AdsTrackingEvent::ad_inter,
      AdsTrackingEvent::ad_reward,
      AdsTrackingEvent::ad_native,
      AdsTrackingEvent::ad_mrec,
      AdsTrackingEvent::create,
      AdsTrackingEvent::load,
      AdsTrackingEvent::call_load,
      AdsTrackingEvent::request,
      AdsTrackingEvent::loaded,
      AdsTrackingEvent::load_failed,
      AdsTrackingEvent::call_show,
      AdsTrackingEvent::open,
      AdsTrackingEvent::opened,
      AdsTrackingEvent::show_failed,
      AdsTrackingEvent::clicked,
      AdsTrackingEvent::closed,
      AdsTrackingEvent::paid,
      AdsTrackingEvent::receive,
      AdsTrackingEvent::ad_platform,
      AdsTrackingEvent::ad_placement,
      AdsTrackingEvent::ad_source,
      AdsTrackingEvent::ad_unit_name,
      AdsTrackingEvent::ad_error_message,
      AdsTrackingEvent::ad_duration,
      AdsTrackingEvent::ad_first,
      AdsTrackingEvent::internet_status,
      AdsTrackingEvent::ad_distance,
      AdsTrackingEvent::show_result,
      AdsTrackingEvent::note,
  };
};

}  // namespace KobuToolKit
