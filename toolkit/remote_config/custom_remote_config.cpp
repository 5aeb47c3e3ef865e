/*
 * Maps a custom key entry to and from a two-field JSON object, with a single field table serving
 * both the reader and the writer of the shared pointer.
 */
#include "toolkit/remote_config/custom_remote_config.h"

namespace KobuToolKit {

void CustomRemoteConfig::Fields(engine::FieldSet<CustomRemoteConfig>& f) {
  f("key", &CustomRemoteConfig::key)("value", &CustomRemoteConfig::value);
}

}  // namespace KobuToolKit

void engine::FieldCodec<KobuToolKit::CustomRemoteConfigPtr>::Read(
    KobuToolKit::CustomRemoteConfigPtr& out, const Json& j, const ReadContext& ctx) {
  // Reads into a new object, so an entry that others already share stays unchanged.
  auto entry = std::make_shared<KobuToolKit::CustomRemoteConfig>();
  engine::FieldSet<KobuToolKit::CustomRemoteConfig>::Get().Read(*entry, j, ctx);
  out = std::move(entry);
}

engine::Json engine::FieldCodec<KobuToolKit::CustomRemoteConfigPtr>::Write(
    const KobuToolKit::CustomRemoteConfigPtr& v, const WriteContext& ctx) {
  // A null pointer is written as JSON null.
  if (!v) return nullptr;
  return engine::FieldSet<KobuToolKit::CustomRemoteConfig>::Get().Write(*v, ctx);
}
