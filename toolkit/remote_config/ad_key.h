// The ad-unit identifiers of one ad network as the remote configuration delivers them ("admob_key",
// "applovin_key"): the text of a JSON object whose members are the field names below. A
// missing or empty member means no override for that format. The ad adapters read it from
// the remote config store; it lives here because the store, which parses it, sits below them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KobuToolKit {

struct AdKey {
  std::string banner_id;
  std::string interstitial_id;
  std::string rewarded_id;
  std::string app_open_id;
  std::string native_id;
  std::string mrec_id;

  // The record of `json`, all or nothing: none unless the text is a JSON object whose members
  // of the names above are texts or null (other members are ignored). `why` receives the
  // reason when it is given, fit for a log line (it never quotes the text).
  static std::optional<AdKey> Parse(std::string_view json, std::string* why = nullptr);
  // The JSON object text of the record, every member present.
  std::string ToJson() const;

  bool operator==(const AdKey&) const = default;
};

}  // namespace KobuToolKit
