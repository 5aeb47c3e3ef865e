/*
 * Serves the shared bow catalogue.
 */
#include "shell/data/bow_data.h"

#include "engine/assets/resources.h"

namespace game {

BowData& BowData::Instance() {
  return engine::SettingsAsset<BowData>::Instance();
}

const BowInfor* BowData::Find(int id) const {
  // Id 0 would pass the size test and then index before the first entry.
  if (id < 1 || static_cast<std::size_t>(id) > bowInfors.size()) return nullptr;
  return &bowInfors[static_cast<std::size_t>(id) - 1];
}

}  // namespace game
