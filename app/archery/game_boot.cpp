/*
 * Ticks the world until the boot settles, the limit passes, a quit is requested or a stop signal
 * arrives; the world's clock decides how frames are paced.
 */
#include "app/archery/game_boot.h"

#include <chrono>
#include <thread>

#include "app/archery/frame_pace.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace archery {

bool WaitUntilSettled(engine::World& world, const game::GameBoot& boot, double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  const bool manual = dynamic_cast<const engine::ManualClock*>(&world.clock()) != nullptr;
  while (!boot.settled() && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    if (manual) {
      HeadlessFrame(world);
    } else {
      // A clock that follows the wall: frames a moment apart rather than spinning.
      world.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Asks the boot again instead of trusting why the loop ended: the last tick may have settled it
  // just as time ran out or a signal came, and that still counts as success.
  if (!boot.settled() && engine::Application::SignalReceived()) {
    engine::Log::Info("boot: interrupted before the remote configuration settled");
  } else if (!boot.settled()) {
    engine::Log::Error("boot: the remote configuration did not settle within {} s", limitSeconds);
  }
  return boot.settled();
}

}  // namespace archery
