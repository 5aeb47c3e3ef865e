// The analytics hub's milestone counters in the preference store, under the member names of
// KobuDataKeyName. Class-wide properties: a getter `name()` and a setter `name(value)`; each
// setter writes at once, nothing is cached, an absent key reads 0. Needs a preference store
// in use (engine::PlayerPrefs).
#pragma once

#include <array>
#include <string_view>

#include "toolkit/common/enum_utils.h"

namespace KobuToolKit {

enum class KobuDataKeyName {
  kobukey_totalLevelcompleted,
  kobukey_totalAdInterView,
  kobukey_totalAdVideoView
};

// The member's name, which is the preference key.
std::string_view ToString(KobuDataKeyName key);

template <>
struct EnumMembers<KobuDataKeyName> {
  static constexpr std::array values{KobuDataKeyName::kobukey_totalLevelcompleted,
                                     KobuDataKeyName::kobukey_totalAdInterView,
                                     KobuDataKeyName::kobukey_totalAdVideoView};
};

class KobuData {
 public:
  // Levels completed, counted by the level-complete campaign.
  static int totalLevelcompleted();
  static void totalLevelcompleted(int value);
  // Interstitials opened.
  static int totalAdInterView();
  static void totalAdInterView(int value);
  // Rewarded ads watched to the close.
  static int totalAdVideoView();
  static void totalAdVideoView(int value);
};

}  // namespace KobuToolKit
