// The toolkit demo (--toolkit-demo): the publisher toolkit started headless as the boot will
// start it (Adjust, Firebase, Facebook), waiting until the remote configuration has settled
// (fetched, failed, timed out or offline), then one level logged through the level tracker.
// Its event log shows the launch's opening events in the order they leave the game.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/world.h"

namespace archery {

struct ToolkitDemoOptions {
  // Where the preferences, the last activated remote values and events.jsonl live.
  std::filesystem::path dataDir;
  // The remote config document's address; empty: the Firebase settings' address, else (in
  // sandbox mode) the sandbox backend's.
  std::string remoteConfigUrl;
  // Serve the remote config document and the connectivity probe from the sdk's loopback
  // backend, and point the probe at it.
  bool sandbox = true;
  // Longest wait for the remote configuration, seconds of wall-clock time; the toolkit
  // settles on its own well before (a probe gives up after 5 s, a fetch after 2 s).
  double settleLimitSeconds = 30;
};

// Runs the demo in `world` (a manual clock; the caller owns the preference store and the
// event log). Returns the process exit code: 0 once the level was logged, 1 when the
// configuration never settled, 2 when the sandbox backend cannot start.
int RunToolkitDemo(engine::World& world, const ToolkitDemoOptions& options);

}  // namespace archery
