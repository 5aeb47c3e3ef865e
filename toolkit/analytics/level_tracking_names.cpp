/*
 * Maps each enum value to its member name, with one switch per enum. The returned views point at
 * string literals, so they stay valid for the whole run. A new member needs a case here as well as
 * an entry in its EnumMembers list in the header; without the case it comes out as empty text.
 */
#include "toolkit/analytics/level_tracking_names.h"

namespace KobuToolKit {

// The mode text is also part of the level tracker's preference keys: a win of level 5 in hard mode
// is kept under "level_5hardresult". Renaming a mode therefore makes its levels count as never
// started, ended or won on existing installs.
std::string_view ToString(LevelTrackingMode value) {
  switch (value) {
    case LevelTrackingMode::normal:
      return "normal";
    case LevelTrackingMode::offer:
      return "offer";
    case LevelTrackingMode::challenge:
      return "challenge";
    case LevelTrackingMode::hard:
      return "hard";
    case LevelTrackingMode::hardcode:
      return "hardcode";
    case LevelTrackingMode::battle:
      return "battle";
    case LevelTrackingMode::online:
      return "online";
    case LevelTrackingMode::special:
      return "special";
    case LevelTrackingMode::easy:
      return "easy";
  }
  // Only a value that matches no member gets here.
  return {};
}

std::string_view ToString(LevelTrackingResult value) {
  switch (value) {
    case LevelTrackingResult::lose:
      return "lose";
    // Covers one_star too: both have the value 1, and C++ rejects two cases with the same value. A
    // one_star result thus reads "win".
    case LevelTrackingResult::win:
      return "win";
    case LevelTrackingResult::two_star:
      return "two_star";
    case LevelTrackingResult::three_star:
      return "three_star";
  }
  return {};
}

// Event names and parameter names share this one enum, so the type does not stop a parameter name
// from being used as an event name.
std::string_view ToString(LevelTrackingEvent value) {
  switch (value) {
    case LevelTrackingEvent::level_start:
      return "level_start";
    case LevelTrackingEvent::level_end:
      return "level_end";
    case LevelTrackingEvent::funnel_user:
      return "funnel_user";
    case LevelTrackingEvent::level_name:
      return "level_name";
    case LevelTrackingEvent::level_id:
      return "level_id";
    case LevelTrackingEvent::level_mode:
      return "level_mode";
    case LevelTrackingEvent::resource_amount:
      return "resource_amount";
    case LevelTrackingEvent::resource_amount_type_2:
      return "resource_amount_type_2";
    // A single name, although the record keeps separate flags for the first start and the first
    // end.
    case LevelTrackingEvent::is_first_time:
      return "is_first_time";
    case LevelTrackingEvent::resource_in:
      return "resource_in";
    case LevelTrackingEvent::resource_out:
      return "resource_out";
    case LevelTrackingEvent::resource_in_type_2:
      return "resource_in_type_2";
    case LevelTrackingEvent::resource_out_type_2:
      return "resource_out_type_2";
    case LevelTrackingEvent::result:
      return "result";
    case LevelTrackingEvent::is_win:
      return "is_win";
    case LevelTrackingEvent::play_time:
      return "play_time";
    case LevelTrackingEvent::inter_show:
      return "inter_show";
    case LevelTrackingEvent::video_reward:
      return "video_reward";
    case LevelTrackingEvent::banner_show:
      return "banner_show";
    case LevelTrackingEvent::native_show:
      return "native_show";
    case LevelTrackingEvent::mrec_show:
      return "mrec_show";
    case LevelTrackingEvent::aoa_show:
      return "aoa_show";
    case LevelTrackingEvent::revenue_in_level:
      return "revenue_in_level";
    case LevelTrackingEvent::checkpoint:
      return "checkpoint";
  }
  return {};
}

// These name user properties, which Firebase attaches to the user and not to a single event, so
// they are kept apart from the event parameters.
std::string_view ToString(LevelTrackingProperty value) {
  switch (value) {
    case LevelTrackingProperty::up_level:
      return "up_level";
    case LevelTrackingProperty::up_mode:
      return "up_mode";
    case LevelTrackingProperty::day_count:
      return "day_count";
    case LevelTrackingProperty::session_count:
      return "session_count";
  }
  return {};
}

}  // namespace KobuToolKit
