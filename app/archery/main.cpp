// archery: the game's executable. Headless for now: it runs the runtime's demo scene on a
// manual clock (deterministic and faster than real time) and exits; --toolkit-demo starts
// the publisher toolkit instead (see toolkit_demo.h).
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/archery/runtime_demo.h"
#include "app/archery/toolkit_demo.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "sdk/common/event_log.h"

namespace {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string scene = "Demo";
  std::uint64_t seed = 1;
  double seconds = 5;
  bool toolkitDemo = false;
  std::string eventsOut;
  std::string remoteConfig;
  bool noSandbox = false;
};

int Run(const Options& o) {
  if (!o.assetsDir.empty()) engine::SetAssetsDir(o.assetsDir);
  if (!o.logFile.empty() && !engine::Log::SetFile(o.logFile)) {
    engine::Log::Error("cannot write the log file '{}'", o.logFile);
    return 2;
  }
  if (!o.headless) {
    if (std::getenv("DISPLAY")) {
      engine::Log::Info("the window player is not built yet; running headless");
    } else {
      engine::Log::Info("no display; running headless");
    }
  }
  const std::filesystem::path dataDir = engine::ResolveDataDirectory(o.dataDir);
  if (dataDir.empty()) return 2;
  engine::PreferenceStore prefs;
  prefs.Open(dataDir);
  engine::PlayerPrefs::Use(&prefs);
  engine::Random::Seed(o.seed);
  sdk::EventLog events;
  if (!events.OpenFiles(dataDir, o.eventsOut) && !o.eventsOut.empty()) {
    engine::Log::Error("cannot write the event log file '{}'", o.eventsOut);
    return 2;
  }

  engine::World world(std::make_unique<engine::ManualClock>(1.0 / 60.0));
  engine::RegisterEngineComponents();
  archery::RegisterDemoComponents();
  engine::Application::InstallSignalHandlers();

  if (o.toolkitDemo) {
    const int code = archery::RunToolkitDemo(
        world, archery::ToolkitDemoOptions{dataDir, o.remoteConfig, !o.noSandbox});
    engine::Log::Info("toolkit demo ended after {} frames", engine::Time::frameCount());
    engine::PlayerPrefs::Use(nullptr);
    return engine::Application::SignalReceived() ? 130 : code;
  }

  if (!engine::SceneManager::LoadScene(o.scene)) {
    engine::Log::Error("the scene '{}' could not be loaded from {}", o.scene,
                       (engine::AssetsDir() / "scenes").string());
    return 1;
  }
  engine::Log::Info("running '{}' headless for {:.1f} s of game time (data in {})", o.scene,
                    o.seconds, dataDir.string());
  const engine::RunEnd end = engine::Application::Run(world, {o.seconds, 0});
  engine::Log::Info("stopped after {} frames, {:.2f} s of game time", engine::Time::frameCount(),
                    engine::Time::time());
  engine::PlayerPrefs::Use(nullptr);
  return end == engine::RunEnd::Signal ? 130 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Archery: a casual 3D archery game"};
  Options o;
  app.add_flag("--headless", o.headless, "run without a window");
  app.add_option("--data-dir", o.dataDir, "where the player's data is kept (default: XDG data home)");
  app.add_option("--assets", o.assetsDir, "the packaged assets folder");
  app.add_option("--log-file", o.logFile, "also write the log to this file");
  app.add_option("--scene", o.scene, "the scene to run")->capture_default_str();
  app.add_option("--seed", o.seed, "seed of the random generator")->capture_default_str();
  app.add_option("--seconds", o.seconds, "game time to run, in seconds")->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_flag("--toolkit-demo", o.toolkitDemo,
               "start the publisher toolkit, wait for the remote configuration, log one level");
  app.add_option("--events-out", o.eventsOut, "also write this run's event log to this file");
  app.add_option("--remote-config", o.remoteConfig,
                 "address of the remote config document (default: the sandbox backend)");
  app.add_flag("--no-sandbox", o.noSandbox,
               "toolkit demo: do not start the loopback sandbox backend");
  CLI11_PARSE(app, argc, argv);
  return Run(o);
}
