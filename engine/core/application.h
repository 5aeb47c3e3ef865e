// The application loop: ticks the world until it quits, a limit is reached, or the process is
// asked to stop (SIGINT / SIGTERM, which reach components as OnApplicationQuit).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/world.h"

namespace engine {

struct RunLimits {
  double maxClockSeconds = 0;   // stop after this much clock (real or manual) time; 0: none
  std::uint64_t maxFrames = 0;  // 0: none
};

enum class RunEnd { Quit, Limit, Signal, Stopped };

class Application {
 public:
  // Runs frames; `stop` (optional) is asked after every frame. OnApplicationQuit is delivered
  // however the loop ends.
  static RunEnd Run(World& world, const RunLimits& limits, const std::function<bool()>& stop = {});
  // Installs the SIGINT / SIGTERM handlers that end Run at the next frame boundary.
  static void InstallSignalHandlers();
  static bool SignalReceived();
};

}  // namespace engine
