/*
 * Keeps one shared current level: a later one replaces it, and an older one leaving does not clear
 * it.
 */
#include "game/characters/character_level.h"

namespace game {

CharacterLevel* CharacterLevel::current() {
  return current_.get();
}

void CharacterLevel::BecomeCurrent(CharacterLevel& level) {
  current_ = level;
}

void CharacterLevel::Leave(const CharacterLevel& level) {
  if (current_.id() == level.id()) current_.Reset();
}

}  // namespace game
