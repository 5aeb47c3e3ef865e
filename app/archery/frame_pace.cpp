/*
 * Sleeps in short steps while HTTP answers are awaited, then ticks the world once, so no frame
 * runs during the wait.
 */
#include "app/archery/frame_pace.h"

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/platform/http_client.h"

namespace archery {

void AwaitHttpAnswers(double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  // Steady clock: changing the system time neither stretches nor cuts the wait.
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (engine::Http::AwaitedCount() > 0 && Clock::now() < end &&
         !engine::Application::SignalReceived()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void HeadlessFrame(engine::World& world) {
  AwaitHttpAnswers();
  world.Tick();
}

}  // namespace archery
