// The game's whole frame, headless: physics, navigation, animation, tweens, the toolkit's
// components and the game's own code, with arrows in flight. The levels are the one of
// GameData's list with the most characters and the crowd levels that tools/make_crowd_levels.py
// grows from it (10, 50, 100 and 200 characters), booted as the game boots (toolkit on the
// loopback sandbox, the persistent shell) and started as Play starts them. An archer looses
// arrows as fast as the bow nocks them (about four a second) through the bow's own input
// (press, drag, release), sweeping the view over the field and up into the sky so that arrows
// hit characters (who react and pair up) and stay aloft for seconds; it switches emoji every
// few shots, and a won level is loaded again.
//
// Goals: the busiest shipped level's frame costs at most 1.3 times its own work (physics,
// navigation and the components' code, as BM_LevelFrameWork's probe measures it), its worst
// frame stays under 1 ms and 60 s of play take at most 0.4 s; 100 characters play 60 s in at
// most 1 s, 200 characters hold a frame under 1 ms, and the cost per character stays linear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/archery/game_boot.h"
#include "app/archery/services.h"
#include "engine/assets/fields.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "game/autoplay/aim.h"
#include "game/bow/arrow.h"
#include "game/bow/bow.h"
#include "game/config/game_data.h"
#include "game/level/game_controller.h"
#include "game/level/game_registration.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"

namespace {

using engine::Vector2;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kHoldFrames = 4;
constexpr int kShotsPerEmoji = 8;
constexpr float kMaxDragPixels = 24;

// The level of GameData's list with the most characters.
std::string BusiestLevel() {
  std::string best;
  std::size_t most = 0;
  for (const std::string& name : game::GameData::Instance().ListLevelConfigs) {
    std::ifstream file(engine::AssetsDir() / "scenes" / (name + ".json"));
    const engine::Json doc = engine::Json::parse(file, nullptr, false);
    if (doc.is_discarded() || !doc.contains("objects")) continue;
    for (const engine::Json& object : doc["objects"]) {
      for (const engine::Json& c : object.value("components", engine::Json::array())) {
        if (c.value("type", "") != "LevelLoader") continue;
        const std::size_t count =
            c["fields"].value("characterControllers", engine::Json::array()).size();
        if (count > most) {
          most = count;
          best = name;
        }
      }
    }
  }
  return best;
}

// Shoots through the bow's input as fast as the bow nocks arrows, sweeping the view.
class Archer {
 public:
  void Step() {
    game::Bow* bow = game::Bow::instance();
    if (!bow || !bow->_camera) return;
    const Vector2 screen = engine::ui::ScreenSize::Current().size();
    if (!finger_.pressed()) {
      if (nextEmoji_) {
        nextEmoji_ = false;
        TapNextEmoji();
        wait_ = 3;  // the tap's press and lift
        return;
      }
      if (wait_ > 0) {
        --wait_;
        return;
      }
      if (!bow->CurrentArrow) return;
      at_ = screen * 0.5f;
      finger_.Press(at_);
      held_ = 0;
      return;
    }
    if (++held_ <= kHoldFrames) {
      // The view swings across the field and rises into the sky every few seconds.
      const double t = engine::Time::time() - startedAt_;
      const game::aim::ViewAngles want{static_cast<float>(35 * std::sin(t * 0.9)),
                                       static_cast<float>(5 + 14 * std::sin(t * 0.37))};
      const game::aim::ViewAngles now = game::aim::AnglesOf(bow->_camera->transform().forward());
      Vector2 drag = game::aim::DragFor(
          {engine::math::WrapAngle(want.yaw - now.yaw), want.elevation - now.elevation},
          bow->sensitivity, static_cast<float>(kFrameSeconds));
      if (glm::length(drag) > kMaxDragPixels) drag *= kMaxDragPixels / glm::length(drag);
      at_ = glm::clamp(at_ + drag, Vector2(1), screen - Vector2(1));
      finger_.MoveTo(at_);
      return;
    }
    finger_.Release();
    if (++shots_ % kShotsPerEmoji == 0) nextEmoji_ = true;
  }
  int shots() const { return shots_; }
  // A level starts: the sweep starts over, so every start of one level plays alike.
  void Restart() {
    if (finger_.pressed()) finger_.Release();
    startedAt_ = engine::Time::time();
    held_ = 0;
    wait_ = 0;
    nextEmoji_ = false;
  }

 private:
  void TapNextEmoji() {
    game::GameController* controller = game::GameController::instance();
    if (!controller) return;
    std::vector<engine::GameObject*> shown;
    for (const auto& button : controller->buttonSelectEmojis) {
      if (button && button->gameObject().activeInHierarchy())
        shown.push_back(&button->gameObject());
    }
    if (!shown.empty()) engine::ui::Tap(*shown[static_cast<std::size_t>(emoji_++) % shown.size()]);
  }

  engine::InputInjector finger_;
  Vector2 at_{0, 0};
  int held_ = 0;
  int wait_ = 0;
  int shots_ = 0;
  int emoji_ = 1;
  bool nextEmoji_ = false;
  double startedAt_ = 0;
};

// Adds up where a frame's time goes: the steps that are the frame's own work (physics,
// navigation, animation, tweens and every component callback) against the rest.
class WorkProbe final : public engine::FrameProbe {
 public:
  void Begin(Step step, const engine::WorldSystem* system) override {
    step_ = step;
    system_ = system;
    start_ = Clock::now();
  }
  void End() override {
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start_).count();
    if (IsOwnWork(step_)) {
      own += us;
      ++ownSteps;
      if (system_ && dynamic_cast<const engine::PhysicsSystem*>(system_)) physics += us;
      if (system_ && dynamic_cast<const engine::NavigationSystem*>(system_)) navigation += us;
    } else {
      rest += us;
    }
  }
  double own = 0;         // microseconds, summed
  double physics = 0;     // part of own
  double navigation = 0;  // part of own
  double rest = 0;        // the probed steps that are not the frame's own work
  long ownSteps = 0;      // how many steps `own` adds up

  // What one reading of the clock costs, in microseconds: each probed step's time holds
  // about one reading's worth of the probe itself.
  static double ClockReadUs() {
    constexpr int kReads = 200000;
    const auto start = Clock::now();
    for (int i = 0; i < kReads - 1; ++i) benchmark::DoNotOptimize(Clock::now());
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kReads;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static bool IsOwnWork(Step step) {
    switch (step) {
      case Step::Input:
      case Step::Render:
      case Step::Destroys:
      case Step::EndFrame:
        return false;
      default:
        return true;
    }
  }
  Step step_ = Step::Input;
  const engine::WorldSystem* system_ = nullptr;
  Clock::time_point start_;
};

class Game {
 public:
  Game() : world_(std::make_unique<engine::ManualClock>(kFrameSeconds)) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
#ifdef ARCHERY_CROWD_ASSETS
    // The crowd levels sit beside links to every packaged asset.
    if (std::filesystem::is_directory(ARCHERY_CROWD_ASSETS))
      engine::SetAssetsDir(ARCHERY_CROWD_ASSETS);
#endif
    dataDir_ = std::filesystem::temp_directory_path() / "archery-level-bench";
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    services_ = std::make_unique<archery::AppServices>(dataDir_);
    engine::Random::Seed(1);
    game::RegisterGameComponents();
    if (!services_->StartSdks({})) return;
    boot_ = game::GameBoot::Start();
    booted_ = boot_ && archery::WaitUntilSettled(world_, *boot_);
  }
  ~Game() {
    boot_.reset();
    services_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Plays `level` (empty: the busiest shipped one) from its start, a few seconds in so that
  // arrows are in the air.
  bool Play(const std::string& wanted) {
    if (!booted_) return false;
    const std::string level = wanted.empty() ? BusiestLevel() : wanted;
    if (level == level_ && ready_) return true;
    level_ = level;
    ready_ = Start();
    for (int i = 0; ready_ && i < 300; ++i) Frame();
    return ready_;
  }

  // Plays `level` from its start again, as Play does for a level not yet playing.
  bool Restart(const std::string& level) {
    level_.clear();
    return Play(level);
  }

  const std::string& level() const {
    return level_;
  }
  engine::World& world() {
    return world_;
  }

  // One frame of play; a won level is started again once its win panel is up.
  void Frame() {
    archer_.Step();
    world_.Tick();
    game::GameController* controller = game::GameController::instance();
    if (controller && controller->popupWin && controller->popupWin->activeInHierarchy()) {
      ++wins_;
      Start();
    }
  }

  int ArrowsInFlight() const {
    int flying = 0;
    for (engine::Scene* scene : world_.scenes()) {
      for (const auto& object : scene->objects()) {
        const game::Arrow* arrow = object->GetComponent<game::Arrow>();
        if (arrow && object->activeInHierarchy() && arrow->rb && !arrow->rb->isKinematic &&
            arrow->boxCollider && arrow->boxCollider->enabled()) {
          ++flying;
        }
      }
    }
    return flying;
  }
  int Characters() const {
    const game::LevelLoader* level = game::LevelLoader::instance();
    return level ? static_cast<int>(level->characterControllers.size()) : 0;
  }
  // Characters showing an emoji now: arrows are reaching them.
  int CharactersHit() const {
    int hit = 0;
    if (const game::LevelLoader* level = game::LevelLoader::instance()) {
      for (const auto& c : level->characterControllers) {
        if (c && c->currentEmojiAnimationData &&
            c->currentEmojiAnimationData->emojiName != game::EmojiName::None) {
          ++hit;
        }
      }
    }
    return hit;
  }
  int shots() const {
    return archer_.shots();
  }
  int wins() const {
    return wins_;
  }

 private:
  bool Start() {
    archer_.Restart();
    if (!game::LevelFlow::Load(level_)) return false;
    game::LevelFlow::Play();
    for (int i = 0; i < 10; ++i) world_.Tick();
    return true;
  }

  engine::World world_;
  std::filesystem::path dataDir_;
  std::unique_ptr<archery::AppServices> services_;
  std::unique_ptr<game::GameBoot> boot_;
  Archer archer_;
  std::string level_;
  bool booted_ = false;
  bool ready_ = false;
  int wins_ = 0;
};

std::unique_ptr<Game> gGame;

Game* TheGame(benchmark::State& state, const std::string& level) {
  if (!gGame) gGame = std::make_unique<Game>();
  if (!gGame->Play(level)) {
    state.SkipWithError(
        ("the game did not boot into " + (level.empty() ? "its busiest level" : level)).c_str());
    return nullptr;
  }
  return gGame.get();
}

void Describe(benchmark::State& state, Game& game, long flying, long hit, long samples) {
  state.SetLabel(game.level());
  state.counters["characters"] = game.Characters();
  state.counters["arrows_in_flight"] = samples ? static_cast<double>(flying) / samples : 0;
  state.counters["characters_with_emoji"] = samples ? static_cast<double>(hit) / samples : 0;
}

// One whole frame of play.
void LevelFrame(benchmark::State& state, const std::string& level) {
  Game* game = TheGame(state, level);
  if (!game) return;
  for (auto _ : state) game->Frame();
  // What the play looked like, from a few seconds more of it after the timed frames: looking
  // through every object in between would cool the caches the timed frames run on, and more
  // so the more characters there are.
  long flying = 0;
  long hit = 0;
  long samples = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    game->Frame();
    if (frame % 30 == 0) {
      flying += game->ArrowsInFlight();
      hit += game->CharactersHit();
      ++samples;
    }
  }
  Describe(state, *game, flying, hit, samples);
  state.counters["us_per_character"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * std::max(1, game->Characters()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same frames from the level's start each time: the first 30 s of play after its first
// 5 s, so each repetition, and each crowd size, plays the same part of the level (how many
// arrows are aloft and how many characters walk changes as the play goes on).
void LevelFrameFromStart(benchmark::State& state, const std::string& level) {
  // Started here, not through TheGame: that would play the level's first seconds once more.
  if (!gGame) gGame = std::make_unique<Game>();
  if (!gGame->Restart(level)) {
    state.SkipWithError(("the game did not boot into " + level).c_str());
    return;
  }
  LevelFrame(state, level);
}

// How much of a frame is its own work. Each frame is either probed (the world's probe adds up
// its own work) or timed whole without the probe, so the probe's own cost lands in neither
// figure. Which one is drawn at random: the play repeats itself every few frames (the bow's
// draw, the physics steps), and plain turns would give one kind the heavier frames.
void LevelFrameWork(benchmark::State& state, const std::string& level) {
  Game* game = TheGame(state, level);
  if (!game) return;
  WorkProbe probe;
  double probed = 0;
  double frames = 0;
  double total = 0;
  std::minstd_rand draw(7);
  for (auto _ : state) {
    if (draw() % 2 == 0) {
      game->world().SetFrameProbe(&probe);
      game->Frame();
      game->world().SetFrameProbe(nullptr);
      ++probed;
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    game->Frame();
    total +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  state.SetLabel(game->level());
  if (frames == 0 || probed == 0 || probe.own <= 0) return;
  state.counters["frame_us"] = total / frames;
  // The probe's share of each step it timed comes off the frame's own work, so the ratio errs
  // on the high side.
  const double own =
      (probe.own - static_cast<double>(probe.ownSteps) * WorkProbe::ClockReadUs()) / probed;
  state.counters["own_us"] = own;
  state.counters["physics_us"] = probe.physics / probed;
  state.counters["navigation_us"] = probe.navigation / probed;
  state.counters["steps_per_frame"] = static_cast<double>(probe.ownSteps) / probed;
  state.counters["frame_per_own"] = (total / frames) / own;
}

// The processor time this thread has used: a frame's cost without the time the machine
// gave to other programs while it ran.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// 60 s of game time (3600 frames) of the same play, in wall time. The worst frame is the
// costliest in processor time (a frame that waited for the processor while another program
// ran cost the game nothing more); the worst in wall time is reported beside it.
void SixtySecondsOfPlay(benchmark::State& state, const std::string& level) {
  Game* game = TheGame(state, level);
  if (!game) return;
  const int shotsBefore = game->shots();
  const int winsBefore = game->wins();
  double worst = 0;
  double worstWall = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3600; ++i) {
      const double cpu = ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      game->Frame();
      const double wall =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      worst = std::max(worst, ThreadCpuMs() - cpu);
      worstWall = std::max(worstWall, wall);
    }
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_wall_ms"] = worstWall;
  state.counters["characters"] = game->Characters();
  state.SetLabel(game->level());
  state.counters["shots"] =
      benchmark::Counter(game->shots() - shotsBefore, benchmark::Counter::kAvgIterations);
  state.counters["wins"] =
      benchmark::Counter(game->wins() - winsBefore, benchmark::Counter::kAvgIterations);
}

void RegisterAll() {
  const std::string busiest;  // looked up once the game has booted
  benchmark::RegisterBenchmark("BM_LevelFrame/Busiest", LevelFrame, busiest)
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(3);
  benchmark::RegisterBenchmark("BM_LevelFrameWork/Busiest", LevelFrameWork, busiest)
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(3);
  benchmark::RegisterBenchmark("BM_SixtySecondsOfPlay/Busiest", SixtySecondsOfPlay, busiest)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
#ifdef ARCHERY_CROWD_ASSETS
  for (const int count : {10, 50, 100, 200}) {
    const std::string level = "Crowd_" + std::to_string(count);
    // Repeated: the cost per character is read off differences between these frames, which
    // magnify any one run's noise; bench/ratios takes the medians.
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + level).c_str(), LevelFrameFromStart, level)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1800)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(("BM_SixtySecondsOfPlay/" + level).c_str(), SixtySecondsOfPlay,
                                 level)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  // The game goes before the statics it uses.
  gGame.reset();
  benchmark::Shutdown();
  return 0;
}
