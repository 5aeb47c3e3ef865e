#include "app/archery/game_boot.h"

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace archery {

bool WaitUntilSettled(engine::World& world, const game::GameBoot& boot, double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!boot.settled() && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!boot.settled()) {
    engine::Log::Error("boot: the remote configuration did not settle within {} s", limitSeconds);
  }
  return boot.settled();
}

}  // namespace archery
