// The scenario runner (archery --scenario FILE.json): the whole game started as the player
// starts it (the toolkit, then the ad manager through the facade once the remote
// configuration settles, then the stored level under the menu), on the loopback sandbox
// backend and the sandbox ad networks, set up and driven by a Scenario.
//
// Every step that acts writes {"service": "scenario", "kind": "step", "name": <its kind>,
// "params": {"index": i, "value": ...}} to the event log first, so a run's log shows where
// each step fell. A run is deterministic for a seed and a scenario: every HTTP answer (all
// from the loopback backend) is awaited before the next frame, so it lands on the frame
// after its request whatever the machine's speed.
//
// Exit codes: 0 the steps ran out or a quit step; 1 a wait_for timed out (the error names the
// step's index), the built-in player did not win, a step could not act (a call to a facade
// not made yet, a dump that cannot be written), or the run outlasted its limit; 130 a stop
// signal. An invalid scenario never gets here: main exits 2 first. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/archery/frame_pace.h"
#include "app/archery/scenario.h"
#include "app/archery/services.h"
#include "engine/core/world.h"

namespace game {
class Autoplay;
class GameBoot;
}  // namespace game

namespace archery {

struct ScenarioRunOptions {
  // The longest run, seconds of unscaled game time.
  double limitSeconds = 600;
  // The built-in player gives up after this many seconds of game time.
  double autoplaySeconds = 300;
  // In a window: takes the picture of the next frame drawn. Empty (headless): screenshot
  // steps are skipped with a warning.
  std::function<void(const std::filesystem::path&)> screenshot;
  // In a window: its own frame loop, calling `eachFrame` before the first frame and after
  // each until it returns false (the world has quit then). Empty: the world is ticked here.
  std::function<void(engine::World&, const std::function<bool()>& eachFrame)> frames;
};

// Which events the log has seen since a mark: the runner reads the log's memory entries
// once per frame and then empties them (the files keep every line).
class EventWatch {
 public:
  // Reads the entries written since the last poll.
  void Poll();
  // Entries read so far; an event is "since" a mark when it came after it.
  std::uint64_t Mark();
  bool SeenSince(const std::string& name, std::uint64_t mark);

 private:
  std::uint64_t read_ = 0;
  std::map<std::string, std::uint64_t, std::less<>> last_;
};

class ScenarioRunner {
 public:
  ScenarioRunner(const Scenario& scenario, AppServices& services, ScenarioRunOptions options = {});
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // In the current world before its first frame: the stored values, the sandbox's documents
  // and networks, the ad settings, then the boot. False (exit code set, logged) when the
  // game cannot start.
  bool Start();
  // Before the first frame and after each: the level once the boot settled, then every step
  // that is due. False once the run is over (world.Quit() called), exitCode() then says how.
  bool Frame();
  int exitCode() const { return exitCode_; }

 private:
  bool WaitOver(const ScenarioStep& step);
  // False when the step ended the run.
  bool Act(const ScenarioStep& step);
  bool Call(const ScenarioStep& step, const CallAction& call);
  bool Tap(const TapAction& tap);
  void Net(NetAction net);
  bool Dump(const ScenarioStep& step, const DumpAction& dump);
  void Screenshot(const ScreenshotAction& shot);
  void RecordStep(const ScenarioStep& step) const;
  bool AutoplayFrame();
  void Finish(int code);
  bool Fail(const ScenarioStep& step, const std::string& why);

  const Scenario& scenario_;
  AppServices& services_;
  ScenarioRunOptions options_;
  std::unique_ptr<game::GameBoot> boot_;
  std::unique_ptr<game::Autoplay> autoplay_;
  EventWatch watch_;

  std::size_t next_ = 0;
  bool levelLoaded_ = false;
  bool autoplayPending_ = false;
  bool finished_ = false;
  int exitCode_ = 0;
  double lastActed_ = 0;        // game time the previous step acted
  std::uint64_t lastMark_ = 0;  // events read when the previous step acted
  double waitStarted_ = 0;      // unscaled time the current step began waiting
};

// Runs `scenario` in `world` (made on a manual clock, the window's steady one included);
// returns the exit code.
int RunScenario(engine::World& world, AppServices& services, const Scenario& scenario,
                const ScenarioRunOptions& options = {});

}  // namespace archery
