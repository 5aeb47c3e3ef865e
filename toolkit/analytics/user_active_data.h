// This install's activity record: launches and active days. Stored in the preference store
// under "KobuFirebaseUserActive" as a JSON object of the three fields by name, the date as
// ISO 8601 text ("2026-01-31T00:00:00").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/common/date_time.h"

namespace KobuToolKit {

struct UserActiveData {
  // Launches of the install, this one included.
  std::int32_t UserActiveSession = 0;
  // Launches that fell on a later calendar day than the launch before; 0 on the first day.
  std::int32_t UserActiveDay = 0;
  // The local date (midnight) of the latest launch; the default (0001-01-01) means never.
  DateTime LastActiveDateTime{};

  bool NeverLaunched() const {
    return LastActiveDateTime.year == 1 && LastActiveDateTime.month == 1 &&
           LastActiveDateTime.day == 1;
  }

  std::string ToJson() const;
  // None when the text is not such an object (any field missing or of the wrong kind, or a
  // date that is not a calendar date).
  static std::optional<UserActiveData> FromJson(std::string_view json);
};

}  // namespace KobuToolKit
