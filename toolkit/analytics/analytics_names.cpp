/*
 * Turns the three analytics enumerations into the text that is sent. Each overload is a plain
 * switch over string literals, so the returned view stays valid for the whole run and nobody has
 * to free it. No switch has a default label, which lets a compiler that warns about unhandled
 * enumerators point at a member added to the header but not here. Such a member, or a number cast
 * to the enumeration that names no member, reaches the return after the switch and gives an empty
 * view.
 */
#include "toolkit/analytics/analytics_names.h"

namespace KobuToolKit {

std::string_view ToString(EventNameTracking value) {
  switch (value) {
    case EventNameTracking::general_user_active:
      return "general_user_active";
    case EventNameTracking::loading_start:
      return "loading_start";
    case EventNameTracking::loading_end:
      return "loading_end";
    case EventNameTracking::tutorial_begin:
      return "tutorial_begin";
    case EventNameTracking::tutorial_complete:
      return "tutorial_complete";
    // The trailing underscore is part of the text, so a caller appends the bare number: step 3
    // becomes "tutorial_step_3".
    case EventNameTracking::tutorial_step_:
      return "tutorial_step_";
    case EventNameTracking::setting_sound:
      return "setting_sound";
    case EventNameTracking::setting_music:
      return "setting_music";
    case EventNameTracking::setting_vibrate:
      return "setting_vibrate";
    case EventNameTracking::rate_show:
      return "rate_show";
    case EventNameTracking::rate_notnow:
      return "rate_notnow";
    case EventNameTracking::rate_submit:
      return "rate_submit";
    case EventNameTracking::spend_virtual_currency:
      return "spend_virtual_currency";
    case EventNameTracking::earn_virtual_currency:
      return "earn_virtual_currency";
    case EventNameTracking::campaign_level_complete_:
      return "campaign_level_complete_";
    case EventNameTracking::campaign_levelup_:
      return "campaign_levelup_";
    // A complete name among prefixes: it has no trailing underscore and takes no number.
    case EventNameTracking::campaign_first_open:
      return "campaign_first_open";
    case EventNameTracking::campaign_day_:
      return "campaign_day_";
    case EventNameTracking::campaign_session_:
      return "campaign_session_";
    case EventNameTracking::campaign_ad_total_view_:
      return "campaign_ad_total_view_";
    case EventNameTracking::campaign_ad_inter_view_:
      return "campaign_ad_inter_view_";
    case EventNameTracking::campaign_ad_video_view_:
      return "campaign_ad_video_view_";
    case EventNameTracking::cross_frame_show:
      return "cross_frame_show";
    case EventNameTracking::cross_list_show:
      return "cross_list_show";
    case EventNameTracking::cross_frame_click:
      return "cross_frame_click";
    case EventNameTracking::cross_list_click:
      return "cross_list_click";
  }
  // Empty, not null-terminated text to print: a caller that appends a number to this result would
  // be left with the number alone, so test for empty if the value may come from a cast.
  return {};
}

// Overload resolution picks the switch by the enumeration's type, so the same member name can
// exist in more than one enumeration without a clash.
std::string_view ToString(ParamEventTracking value) {
  switch (value) {
    case ParamEventTracking::loading_time:
      return "loading_time";
    case ParamEventTracking::value:
      return "value";
    case ParamEventTracking::day:
      return "day";
    case ParamEventTracking::session:
      return "session";
    case ParamEventTracking::rate_position:
      return "rate_position";
    case ParamEventTracking::rate_star:
      return "rate_star";
    case ParamEventTracking::virtual_currency_name:
      return "virtual_currency_name";
    case ParamEventTracking::item_name:
      return "item_name";
    case ParamEventTracking::source:
      return "source";
    case ParamEventTracking::cross_frame_position:
      return "cross_frame_position";
    case ParamEventTracking::cross_list_position:
      return "cross_list_position";
    case ParamEventTracking::package_name:
      return "package_name";
    case ParamEventTracking::ad_impression:
      return "ad_impression";
    case ParamEventTracking::ad_paid:
      return "ad_paid";
    // Capitals are part of these labels. They are not the spellings RevenueSource in the Adjust
    // wrapper compares with, "AppLovin" and "IronSource", so the two sets of names cannot be
    // swapped for each other.
    case ParamEventTracking::Admob:
      return "Admob";
    case ParamEventTracking::Applovin:
      return "Applovin";
    case ParamEventTracking::ironSource:
      return "ironSource";
    case ParamEventTracking::ad_impression_admob:
      return "ad_impression_admob";
    case ParamEventTracking::ad_impression_max:
      return "ad_impression_max";
    case ParamEventTracking::ad_impression_iron:
      return "ad_impression_iron";
    case ParamEventTracking::ad_platform:
      return "ad_platform";
    case ParamEventTracking::ad_source:
      return "ad_source";
    case ParamEventTracking::ad_unit_name:
      return "ad_unit_name";
    case ParamEventTracking::ad_format:
      return "ad_format";
    case ParamEventTracking::currency:
      return "currency";
    case ParamEventTracking::microvalue:
      return "microvalue";
  }
  return {};
}

std::string_view ToString(AdsTrackingEvent value) {
  switch (value) {
    // The format texts end without an underscore, unlike the prefixes among the event names.
    // Whoever joins a format to an action has to add it: "ad_inter" and "loaded" make
    // "ad_inter_loaded".
    case AdsTrackingEvent::ad_open:
      return "ad_open";
    case AdsTrackingEvent::ad_banner:
      return "ad_banner";
    case AdsTrackingEvent::ad_inter:
      return "ad_inter";
    case AdsTrackingEvent::ad_reward:
      return "ad_reward";
    case AdsTrackingEvent::ad_native:
      return "ad_native";
    case AdsTrackingEvent::ad_mrec:
      return "ad_mrec";
    case AdsTrackingEvent::create:
      return "create";
    case AdsTrackingEvent::load:
      return "load";
    case AdsTrackingEvent::call_load:
      return "call_load";
    case AdsTrackingEvent::request:
      return "request";
    case AdsTrackingEvent::loaded:
      return "loaded";
    case AdsTrackingEvent::load_failed:
      return "load_failed";
    case AdsTrackingEvent::call_show:
      return "call_show";
    // "open" and "opened" are separate actions one letter group apart, and "ad_open" above is a
    // format; a mix-up still compiles and sends a valid-looking name.
    case AdsTrackingEvent::open:
      return "open";
    case AdsTrackingEvent::opened:
      return "opened";
    case AdsTrackingEvent::show_failed:
      return "show_failed";
    case AdsTrackingEvent::clicked:
      return "clicked";
    case AdsTrackingEvent::closed:
      return "closed";
    case AdsTrackingEvent::paid:
      return "paid";
    case AdsTrackingEvent::receive:
      return "receive";
    // This text, "ad_source" and "ad_unit_name" are also produced by the ParamEventTracking
    // overload. A change of spelling has to be made in both, or the same parameter goes out under
    // two names.
    case AdsTrackingEvent::ad_platform:
      return "ad_platform";
    case AdsTrackingEvent::ad_placement:
      return "ad_placement";
    case AdsTrackingEvent::ad_source:
      return "ad_source";
    case AdsTrackingEvent::ad_unit_name:
      return "ad_unit_name";
    case AdsTrackingEvent::ad_error_message:
      return "ad_error_message";
    case AdsTrackingEvent::ad_duration:
      return "ad_duration";
    case AdsTrackingEvent::ad_first:
      return "ad_first";
    case AdsTrackingEvent::internet_status:
      return "internet_status";
    case AdsTrackingEvent::ad_distance:
      return "ad_distance";
    // This text and "note" carry no "ad_" prefix, although the matching AdEventData fields are
    // called AdShowResult and AdNote.
    case AdsTrackingEvent::show_result:
      return "show_result";
    case AdsTrackingEvent::note:
      return "note";
  }
  return {};
}

}  // namespace KobuToolKit
