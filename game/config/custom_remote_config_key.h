// CUSTOM_REMOTE_CONFIG_KEY: the names of the game's own remote configuration keys, the
// texts the remote service is configured with. Changing one disconnects the game from the
// value published under it.
#pragma once

#include <string_view>

namespace game {

struct CUSTOM_REMOTE_CONFIG_KEY {
  static constexpr std::string_view AoARate = "rate_aoa_inter";
  static constexpr std::string_view LevelConfig = "order_level";
  static constexpr std::string_view inter_home = "inter_home";
  static constexpr std::string_view inter_win = "inter_win";
  static constexpr std::string_view inter_close_popup = "inter_close_popup";
  static constexpr std::string_view level_repeat_start = "level_repeat_start";
  static constexpr std::string_view enable_native_collap = "enable_native_collap";
  static constexpr std::string_view enable_native_inter = "enable_native_inter";
  static constexpr std::string_view enable_mrec_ads = "enable_mrec_ads";
};

}  // namespace game
