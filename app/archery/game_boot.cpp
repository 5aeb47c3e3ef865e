#include "app/archery/game_boot.h"

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"

namespace archery {

bool WaitUntilSettled(engine::World& world, const game::GameBoot& boot, double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!boot.settled() && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    world.Tick();
    // Only an answer in transfer, or a clock that follows the wall, needs wall time to pass
    // between frames; otherwise frames run back to back.
    if (engine::Http::AwaitedCount() > 0 ||
        dynamic_cast<const engine::ManualClock*>(&world.clock()) == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (!boot.settled() && engine::Application::SignalReceived()) {
    engine::Log::Info("boot: interrupted before the remote configuration settled");
  } else if (!boot.settled()) {
    engine::Log::Error("boot: the remote configuration did not settle within {} s", limitSeconds);
  }
  return boot.settled();
}

}  // namespace archery
