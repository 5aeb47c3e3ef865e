/*
 * Keeps the shared host reference; Leave clears it only for the host it names.
 */
#include "game/bow/bow_host.h"

namespace game {

BowHost* BowHost::current() {
  return current_.get();
}

void BowHost::BecomeCurrent(BowHost& host) {
  current_ = host;
}

void BowHost::Leave(const BowHost& host) {
  if (current_.id() == host.id()) current_.Reset();
}

}  // namespace game
