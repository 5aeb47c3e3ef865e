/*
 * Steps the page closer first and the brain otherwise, with one world tick after each successful
 * Step.
 */
#include "game/autoplay/autoplay.h"

#include <utility>

#include "engine/core/application.h"
#include "game/autoplay/autoplay_brain.h"

namespace game {

Autoplay::Autoplay(AutoplayOptions options)
    : brain_(std::make_unique<autoplay::Brain>(std::move(options))) {}
Autoplay::~Autoplay() = default;
bool Autoplay::Step() {
  // While the closer is busy the brain does not step; the run ends once SecondsUp passes
  // kGiveUpSeconds.
  if (pageCloser_.Step()) return pageCloser_.SecondsUp() <= NativePageCloser::kGiveUpSeconds;
  return brain_->Step();
}
const AutoplayResult& Autoplay::result() const {
  return brain_->result();
}

AutoplayResult RunAutoplay(engine::World& world, const AutoplayOptions& options) {
  Autoplay player(options);
  while (player.Step() && !world.quitRequested() && !engine::Application::SignalReceived()) {
    world.Tick();
  }
  return player.result();
}

}  // namespace game
