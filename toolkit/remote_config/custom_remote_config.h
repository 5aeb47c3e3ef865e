// One custom remote key of the game or the editor with its current value as text. Entries are
// shared, not copied: the store's merged list holds the very entries that the runtime
// registrations and the Firebase settings asset hold, and writes the fetched text into them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace KobuToolKit {

struct CustomRemoteConfig {
  std::string key;
  std::string value;

  static void Fields(engine::FieldSet<CustomRemoteConfig>& f);
};

using CustomRemoteConfigPtr = std::shared_ptr<CustomRemoteConfig>;
using CustomRemoteConfigList = std::vector<CustomRemoteConfigPtr>;

}  // namespace KobuToolKit

// Settings assets list custom keys as plain {"key", "value"} objects; each becomes a shared
// entry. A null in the list reads as an entry with an empty key, which the merge skips.
template <>
struct engine::FieldCodec<KobuToolKit::CustomRemoteConfigPtr> {
  static void Read(KobuToolKit::CustomRemoteConfigPtr& out, const Json& j, const ReadContext& ctx);
  static Json Write(const KobuToolKit::CustomRemoteConfigPtr& v, const WriteContext& ctx);
};
