// The toolkit demo (--toolkit-demo): the publisher toolkit started headless as the boot will
// start it (Adjust, Firebase, Facebook), waiting until the remote configuration has settled
// (fetched, failed, timed out or offline), then one level logged through the level tracker.
// Its event log shows the launch's opening events in the order they leave the game.
#pragma once

#include "engine/core/world.h"

namespace archery {

struct ToolkitDemoOptions {
  // Longest wait for the remote configuration, seconds of wall-clock time; the toolkit
  // settles on its own well before (a probe gives up after 5 s, a fetch after 2 s).
  double settleLimitSeconds = 30;
};

// Runs the demo in `world` (a manual clock) on the services in use (the caller's
// AppServices, its sdk stand-ins started). Returns the process exit code: 0 once the level
// was logged, 1 when the configuration never settled.
int RunToolkitDemo(engine::World& world, const ToolkitDemoOptions& options);

}  // namespace archery
