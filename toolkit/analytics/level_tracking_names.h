// The level tracker's names: modes and results of a level, the event and parameter names of
// "level_start" / "level_end", and the Firebase user-property names. Member names are sent
// exactly as written.
#pragma once

#include <array>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

enum class LevelTrackingMode {
  normal,
  offer,
  challenge,
  hard,
  hardcode,
  battle,
  online,
  special,
  easy,
};

// The member's name, which is the text sent.
std::string_view ToString(LevelTrackingMode value);

template <>
struct EnumMembers<LevelTrackingMode> {
  static constexpr std::array values{
      LevelTrackingMode::normal, LevelTrackingMode::offer,    LevelTrackingMode::challenge,
      LevelTrackingMode::hard,   LevelTrackingMode::hardcode, LevelTrackingMode::battle,
      LevelTrackingMode::online, LevelTrackingMode::special,  LevelTrackingMode::easy,
  };
};

// win and one_star share the value 1; a value names its first member.
enum class LevelTrackingResult { lose = 0, win = 1, one_star = 1, two_star = 2, three_star = 3 };

std::string_view ToString(LevelTrackingResult value);

template <>
struct EnumMembers<LevelTrackingResult> {
  static constexpr std::array values{LevelTrackingResult::lose, LevelTrackingResult::win,
                                     LevelTrackingResult::two_star,
                                     LevelTrackingResult::three_star};
};

enum class LevelTrackingEvent {
  level_start,
  level_end,
  funnel_user,
  level_name,
  level_id,
  level_mode,
  resource_amount,
  resource_amount_type_2,
  is_first_time,
  resource_in,
  resource_out,
  resource_in_type_2,
  resource_out_type_2,
  result,
  is_win,
  play_time,
  inter_show,
  video_reward,
  banner_show,
  native_show,
  mrec_show,
  aoa_show,
  revenue_in_level,
  checkpoint,
};

// The member's name, which is the text sent.
std::string_view ToString(LevelTrackingEvent value);

template <>
struct EnumMembers<LevelTrackingEvent> {
  static constexpr std::array values{
      LevelTrackingEvent::level_start,
      LevelTrackingEvent::level_end,
      LevelTrackingEvent::funnel_user,
      LevelTrackingEvent::level_name,
      LevelTrackingEvent::level_id,
      LevelTrackingEvent::level_mode,
      LevelTrackingEvent::resource_amount,
      LevelTrackingEvent::resource_amount_type_2,
      LevelTrackingEvent::is_first_time,
      LevelTrackingEvent::resource_in,
      LevelTrackingEvent::resource_out,
      LevelTrackingEvent::resource_in_type_2,
      LevelTrackingEvent::resource_out_type_2,
      LevelTrackingEvent::result,
      LevelTrackingEvent::is_win,
      LevelTrackingEvent::play_time,
      LevelTrackingEvent::inter_show,
      LevelTrackingEvent::video_reward,
      LevelTrackingEvent::banner_show,
      LevelTrackingEvent::native_show,
      LevelTrackingEvent::mrec_show,
      LevelTrackingEvent::aoa_show,
      LevelTrackingEvent::revenue_in_level,
      LevelTrackingEvent::checkpoint,
  };
};

enum class LevelTrackingProperty {
  up_level,
  up_mode,
  day_count,
  session_count,
};

// The member's name, which is the text sent.
std::string_view ToString(LevelTrackingProperty value);

template <>
struct EnumMembers<LevelTrackingProperty> {
  static constexpr std::array values{
      LevelTrackingProperty::up_level,
      LevelTrackingProperty::up_mode,
      LevelTrackingProperty::day_count,
      LevelTrackingProperty::session_count,
  };
};

}  // namespace KobuToolKit
