// archery: the game's executable. With a display it plays in a window on the wall clock (see
// window_player.h): from the loading screen as a launch does (--play), or a scene (--scene,
// --level); with --headless, or when no window opens, it runs on a manual clock
// (deterministic and faster than real time) and exits;
// --toolkit-demo starts the publisher toolkit instead (see toolkit_demo.h), --scenario runs a
// scripted run of the game and its ads (see scenario_runner.h).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archery/frame_pace.h"
#include "app/archery/game_boot.h"
#include "app/archery/runtime_demo.h"
#include "app/archery/scenario.h"
#include "app/archery/scenario_runner.h"
#include "app/archery/services.h"
#include "app/archery/toolkit_demo.h"
#include "app/archery/window_player.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/browser.h"
#include "engine/platform/data_directory.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/levels_run.h"
#include "game/autoplay/random_play.h"
#include "game/config/game_data.h"
#include "game/level/game_registration.h"
#include "game/level/level_flow.h"
#include "sdk/common/event_log.h"
#include "shell/boot/boot_registration.h"
#include "shell/boot/game_boot.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/rate/rate_game_hooks.h"

namespace {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string scene = "Demo";
  std::string level;
  bool play = false;
  int levels = 1;
  int width = 540;
  int height = 960;
  std::string screenshot;
  double screenshotAt = 1;
  bool secondsGiven = false;
  std::uint64_t seed = 1;
  double seconds = 5;
  bool toolkitDemo = false;
  std::string eventsOut;
  std::string remoteConfig;
  bool noSandbox = false;
  bool autoplay = false;
  bool randomPlay = false;
  std::string scenario;
  std::string deeplink;
};

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// "540x960" into its two sides; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0;
  int h = 0;
  char x = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) {
    return false;
  }
  if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

// The scene a launch starts in: the main controller, the fade and the loading screen.
constexpr const char* kLoadingScene = "Loading";

// --play: the game as a launch starts it, from the loading scene. In a window a person plays
// (or, with --autoplay, the built-in player); headless the built-in player plays --levels
// levels from the launch on. Exit 0 when every level asked for was won.
int PlayFromLoading(const Options& o, engine::World& world, archery::AppServices& services,
                    archery::WindowPlayer* player, const std::filesystem::path& dataDirectory) {
  if (!services.StartSdks({o.remoteConfig, !o.noSandbox})) return 1;
  if (!engine::SceneManager::LoadScene(kLoadingScene)) {
    engine::Log::Error("the loading scene '{}' could not be loaded from {}", kLoadingScene,
                       (engine::AssetsDir() / "scenes").string());
    return 1;
  }
  const std::string dataDir = engine::LoggableText(dataDirectory.string());
  if (player && !o.autoplay) {
    engine::Log::Info("playing from the loading screen in a window (data in {})", dataDir);
    const engine::RunEnd end = player->Run(world, {o.secondsGiven ? o.seconds : 0, 0});
    engine::Log::Info("stopped after {} frames, {:.2f} s of game time", engine::Time::frameCount(),
                      engine::Time::time());
    if (end == engine::RunEnd::Signal) return 130;
    return !o.screenshot.empty() && !player->screenshotWritten() ? 1 : 0;
  }
  if (!player && !o.autoplay) {
    engine::Log::Info("no window: the built-in player plays from the launch headless");
  }
  game::LevelsRunOptions options;
  options.levels = o.levels;
  if (o.secondsGiven) options.levelSeconds = o.seconds;
  game::LevelsRun run(options);
  if (player) {
    // The window closes once the run is over, so its exit code tells how it went.
    const engine::RunEnd end = player->Run(world, {0, 0}, [&] {
      if (run.Step()) return true;
      world.Quit();
      return false;
    });
    if (end == engine::RunEnd::Signal) return 130;
    if (!o.screenshot.empty()) return player->screenshotWritten() ? 0 : 1;
    return run.result().ok ? 0 : 1;
  }
  while (run.Step() && !world.quitRequested() && !engine::Application::SignalReceived()) {
    archery::HeadlessFrame(world);
  }
  if (engine::Application::SignalReceived()) return 130;
  return run.result().ok ? 0 : 1;
}

int Run(const Options& o) {
  if (!o.assetsDir.empty()) engine::SetAssetsDir(o.assetsDir);
  if (!o.logFile.empty() && !engine::Log::SetFile(o.logFile)) {
    engine::Log::Error("cannot write the log file '{}'", engine::LoggableText(o.logFile));
    return 2;
  }
  // A scenario is checked whole before anything starts: a mistyped one never runs.
  std::optional<archery::Scenario> scenario;
  if (!o.scenario.empty()) {
    std::string error;
    scenario = archery::LoadScenario(o.scenario, &error);
    if (!scenario) {
      engine::Log::Error("scenario: {}", engine::LoggableText(error));
      return 2;
    }
  }
  std::string scene = o.level.empty() ? o.scene : o.level;
  std::unique_ptr<archery::WindowPlayer> player;
  if (!o.headless && !o.toolkitDemo) {
    player = archery::WindowPlayer::Open(
        {o.width, o.height, o.screenshot, o.screenshotAt,
         /*fixedStep=*/o.autoplay || o.randomPlay || scenario.has_value()});
    if (!player) engine::Log::Info("no window could be opened; running headless");
  }
  if (!o.screenshot.empty() && !player) {
    engine::Log::Error("a screenshot needs a window (a display, e.g. xvfb-run); none was taken");
    return 3;
  }
  const std::filesystem::path dataDir = engine::ResolveDataDirectory(o.dataDir);
  if (dataDir.empty()) return 2;
  // The services outlive the world, so what its objects store as it ends still lands.
  archery::AppServices services(dataDir);
  engine::Random::Seed(o.seed);
  if (!services.OpenEventFiles(o.eventsOut) && !o.eventsOut.empty()) {
    engine::Log::Error("cannot write the event log file '{}'", engine::LoggableText(o.eventsOut));
    return 2;
  }

  engine::World world(player ? player->MakeClock()
                             : std::make_unique<engine::ManualClock>(1.0 / 60.0));
  if (player && !player->Attach(world)) {
    engine::Log::Error("the window's renderer could not start");
    return 1;
  }
  engine::RegisterEngineComponents();
  archery::RegisterDemoComponents();
  game::RegisterGameComponents();
  game::RegisterBootComponents();
  engine::Application::InstallSignalHandlers();
  // What the toolkit's rate prompt reads from the game, and the platform's launch link.
  world.GetSystem<KobuToolKit::RateGameHooks>().playedLevelCount = [] {
    return game::UserData::CountLevel();
  };
  if (!o.deeplink.empty()) KobuToolKit::KobuAdjust::SetLaunchDeeplink(o.deeplink);

  if (scenario) {
    // A scripted run opens no other app: the address is written to the event log instead.
    engine::Browser::SetLauncher([](const std::string&, const std::vector<std::string>& args) {
      sdk::EventLog::Current().Record("scenario", "browser", "open_url",
                                      {{"url", engine::LoggableText(args.empty() ? "" : args[0])}});
      return true;
    });
    archery::ScenarioRunOptions run;
    if (o.secondsGiven) run.limitSeconds = o.seconds;
    if (player) {
      run.screenshot = [&player](const std::filesystem::path& file) { player->Screenshot(file); };
      run.frames = [&player](engine::World& w, const std::function<bool()>& eachFrame) {
        player->Run(w, {}, eachFrame);
      };
    }
    const int code = archery::RunScenario(world, services, *scenario, run);
    engine::Log::Info("scenario ended after {} frames, {:.2f} s of game time (exit {})",
                      engine::Time::frameCount(), engine::Time::time(), code);
    return code;
  }

  if (o.toolkitDemo) {
    if (!services.StartSdks({o.remoteConfig, !o.noSandbox})) return 2;
    const int code = archery::RunToolkitDemo(world, archery::ToolkitDemoOptions{});
    engine::Log::Info("toolkit demo ended after {} frames", engine::Time::frameCount());
    return engine::Application::SignalReceived() ? 130 : code;
  }

  if (o.play && o.level.empty()) return PlayFromLoading(o, world, services, player.get(), dataDir);

  // A level plays under the game shell, after the toolkit has started as the boot starts it.
  std::unique_ptr<game::GameBoot> boot;
  if (!o.level.empty()) {
    if (!o.level.empty() && !engine::SceneManager::IsValidSceneName(o.level)) {
      engine::Log::Error("--level: '{}' is not a scene of {}", engine::LoggableText(o.level),
                         (engine::AssetsDir() / "scenes").string());
      return 2;
    }
    if (!services.StartSdks({o.remoteConfig, !o.noSandbox})) return 1;
    boot = game::GameBoot::Start();
    // A stop signal during the wait ends the run as an interrupted one, not a failed one.
    if (!boot || !archery::WaitUntilSettled(world, *boot)) {
      return engine::Application::SignalReceived() ? 130 : 1;
    }
    if (!game::LevelFlow::Load(scene)) return 1;
    const bool autoplayHeadless = o.autoplay;
    if (o.autoplay && player) {
      // In a window the built-in player plays frame by frame where a person can watch; the
      // window stays up on the win until it is closed (or --seconds, or the screenshot).
      game::Autoplay autoplay;
      const engine::RunEnd end =
          player->Run(world, {o.secondsGiven ? o.seconds : 0, 0}, [&] { return autoplay.Step(); });
      const bool pictureMissing = !o.screenshot.empty() && !player->screenshotWritten();
      boot.reset();
      if (end == engine::RunEnd::Signal) return 130;
      return pictureMissing || (o.screenshot.empty() && !autoplay.result().won) ? 1 : 0;
    }
    if (o.randomPlay) {
      // The careless player: random emoji at random characters, then a quiet spell; exit 1
      // when it saw a frozen couple or a target completed without its emoji.
      game::RandomPlayOptions careless;
      if (o.secondsGiven) careless.playSeconds = o.seconds;
      game::RandomPlay randomPlay(careless);
      if (player) {
        const engine::RunEnd end = player->Run(world, {0, 0}, [&] { return randomPlay.Step(); });
        boot.reset();
        if (end == engine::RunEnd::Signal) return 130;
        const bool pictureMissing = !o.screenshot.empty() && !player->screenshotWritten();
        return pictureMissing || (o.screenshot.empty() && !randomPlay.result().ok()) ? 1 : 0;
      }
      while (randomPlay.Step() && !world.quitRequested() &&
             !engine::Application::SignalReceived()) {
        world.Tick();
      }
      boot.reset();
      if (engine::Application::SignalReceived()) return 130;
      return randomPlay.result().ok() ? 0 : 1;
    }
    if (autoplayHeadless) {
      game::AutoplayOptions autoplay;
      if (o.secondsGiven) autoplay.timeLimitSeconds = o.seconds;
      const game::AutoplayResult result = game::RunAutoplay(world, autoplay);
      boot.reset();
      if (engine::Application::SignalReceived()) return 130;
      return result.won ? 0 : 1;
    }
    // Headless nobody can press the menu's Play; in a window the player does.
    if (!player) game::LevelFlow::Play();
  } else if (!engine::SceneManager::LoadScene(scene)) {
    engine::Log::Error("the scene '{}' could not be loaded from {}", engine::LoggableText(scene),
                       (engine::AssetsDir() / "scenes").string());
    return 1;
  }
  if (player) {
    engine::Log::Info("playing '{}' in a window (data in {})", engine::LoggableText(scene),
                      engine::LoggableText(dataDir.string()));
    // A window plays until it is closed unless a time was asked for.
    const engine::RunEnd end = player->Run(world, {o.secondsGiven ? o.seconds : 0, 0});
    engine::Log::Info("stopped after {} frames, {:.2f} s of game time", engine::Time::frameCount(),
                      engine::Time::time());
    const bool pictureMissing = !o.screenshot.empty() && !player->screenshotWritten();
    if (end == engine::RunEnd::Signal) return 130;
    return pictureMissing ? 1 : 0;
  }
  engine::Log::Info("running '{}' headless for {:.1f} s of game time (data in {})",
                    engine::LoggableText(scene), o.seconds, engine::LoggableText(dataDir.string()));
  const engine::RunEnd end = engine::Application::Run(world, {o.seconds, 0});
  engine::Log::Info("stopped after {} frames, {:.2f} s of game time", engine::Time::frameCount(),
                    engine::Time::time());
  return end == engine::RunEnd::Signal ? 130 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Archery: a casual 3D archery game"};
  Options o;
  app.add_flag("--headless", o.headless, "run without a window");
  bool verbose = false;
  app.add_flag("--verbose", verbose, "also print the log's debug lines to the terminal");
  app.add_option("--data-dir", o.dataDir,
                 "where the player's data is kept (default: XDG data home)");
  app.add_option("--assets", o.assetsDir, "the packaged assets folder");
  app.add_option("--log-file", o.logFile, "also write the log to this file");
  app.add_option("--scene", o.scene, "the scene to run")->capture_default_str();
  app.add_option("--level", o.level, "the level scene to play (wins over --scene)");
  app.add_flag("--play", o.play,
               "start as a launch does, from the loading screen: in a window, or by the "
               "built-in player headless where no window opens");
  CLI::Option* levels =
      app.add_option("--levels", o.levels,
                     "with --play --autoplay (or --play headless): the built-in player plays "
                     "this many levels from the launch on, claiming each win (default 1); "
                     "exit 0 when all are won");
  app.add_option("--seed", o.seed, "seed of the random generator")->capture_default_str();
  CLI::Option* seconds = app.add_option("--seconds", o.seconds,
                                        "game time to run, in seconds (headless default 5; "
                                        "a window plays until closed)")
                             ->capture_default_str()
                             ->check(CLI::PositiveNumber);
  std::string size;
  app.add_option("--size", size, "window size in pixels, WxH (default 540x960)");
  app.add_option("--screenshot", o.screenshot,
                 "write the window's picture to this PNG file after --at seconds, then exit");
  app.add_option("--at", o.screenshotAt,
                 "game seconds of play (after loading) before the screenshot")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--toolkit-demo", o.toolkitDemo,
               "start the publisher toolkit, wait for the remote configuration, log one level");
  app.add_option("--events-out", o.eventsOut, "also write this run's event log to this file");
  app.add_option("--remote-config", o.remoteConfig,
                 "address of the remote config document (default: the sandbox backend)");
  app.add_flag("--autoplay", o.autoplay,
               "with --level: the built-in player wins the level (exit 0) or gives up after "
               "--seconds of game time (default 300; exit 1)");
  app.add_flag("--random-play", o.randomPlay,
               "with --level: a careless player shoots random emoji at random characters for "
               "--seconds (default 60), waits 30 s, prints a summary and exits 1 when a couple "
               "froze or a target was completed without its emoji")
      ->excludes("--autoplay");
  app.add_option("--scenario", o.scenario,
                 "run a scenario file: the game with the sandbox ad networks, driven by its "
                 "steps (README, \"Scenario runs\"); exits 0 when done, 1 when a step failed, "
                 "2 when the file is not a valid scenario; --seconds caps the run (default 600)")
      ->excludes("--toolkit-demo")
      ->excludes("--level")
      ->excludes("--play")
      ->excludes("--autoplay")
      ->excludes("--random-play")
      ->excludes("--screenshot")
      ->excludes("--remote-config");
  app.add_flag("--no-sandbox", o.noSandbox,
               "toolkit demo: do not start the loopback sandbox backend");
  app.add_option("--deeplink", o.deeplink,
                 "the link the app was launched through, handed to Adjust once it has started");
  CLI11_PARSE(app, argc, argv);
  if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
  if (o.autoplay && o.level.empty() && !o.play) {
    std::fprintf(stderr, "--autoplay needs the level to play: --level NAME\n");
    return 2;
  }
  if (o.levels < 1) {
    std::fprintf(stderr, "--levels: at least 1 level, got %d\n", o.levels);
    return 2;
  }
  if (levels->count() > 0 && (!o.play || !o.level.empty())) {
    std::fprintf(stderr, "--levels goes with --play (from the launch), not with --level\n");
    return 2;
  }
  if (o.randomPlay && o.level.empty()) {
    std::fprintf(stderr, "--random-play needs the level to play: --level NAME\n");
    return 2;
  }
  o.secondsGiven = seconds->count() > 0;
  // NaN passes the sign checks (every comparison with it is false) and would run for ever
  // or never shoot; infinity runs for ever.
  if (!std::isfinite(o.seconds) || !std::isfinite(o.screenshotAt)) {
    std::fprintf(stderr, "--seconds and --at take a finite number of seconds\n");
    return 2;
  }
  // Given empty, these would quietly fall back to their defaults (another data folder, the
  // demo scene): a script that built an empty value is told instead.
  for (const char* name : {"--data-dir", "--level", "--scene", "--assets", "--scenario"}) {
    const CLI::Option* option = app.get_option(name);
    if (option->count() > 0 && option->as<std::string>().empty()) {
      std::fprintf(stderr, "%s: the value is empty\n", name);
      return 2;
    }
  }
  if (!size.empty() && !ParseSize(size, o.width, o.height)) {
    std::fprintf(stderr, "--size: expected WxH with both sides from %d to %d pixels, got '%s'\n",
                 kMinWindowSide, kMaxWindowSide, engine::LoggableText(size).c_str());
    return 2;
  }
  return Run(o);
}
