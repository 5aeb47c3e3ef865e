/*
 * Ticks the world in a loop and decides between ticks whether to go on. The signal handler only
 * sets an atomic flag, which the loop reads before each tick, so a frame under way is completed
 * first.
 */
#include "engine/core/application.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<bool> gSignal{false};

extern "C" void OnStopSignal(int) {
  gSignal.store(true);
}

}  // namespace

void Application::InstallSignalHandlers() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool Application::SignalReceived() {
  return gSignal.load();
}

RunEnd Application::Run(World& world, const RunLimits& limits, const std::function<bool()>& stop) {
  const double start = world.clock().Now();
  std::uint64_t frames = 0;
  RunEnd end = RunEnd::Limit;
  for (;;) {
    if (gSignal.load()) {
      end = RunEnd::Signal;
      break;
    }
    world.Tick();
    ++frames;
    if (world.quitRequested()) return RunEnd::Quit;
    if (stop && stop()) {
      end = RunEnd::Stopped;
      break;
    }
    if (limits.maxFrames > 0 && frames >= limits.maxFrames) break;
    // The small tolerance absorbs rounding in summed frame steps, which could otherwise cost one
    // extra frame.
    if (limits.maxClockSeconds > 0 && world.clock().Now() - start >= limits.maxClockSeconds - 1e-9)
      break;
  }
  world.Quit();
  return end;
}

}  // namespace engine
