/*
 * Registers the arrow's emoji marker as a component, while the emoji records are reached through
 * one shared settings asset instead.
 */
#include "game/data/data_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "game/data/arrow_emoji.h"
#include "game/data/emoji_data.h"

namespace game {

EmojiData& EmojiData::Instance() {
  return engine::SettingsAsset<EmojiData>::Instance();
}

void RegisterDataComponents() {
  engine::ComponentRegistry::Register<ArrowEmoji>("ArrowEmoji");
}

}  // namespace game
