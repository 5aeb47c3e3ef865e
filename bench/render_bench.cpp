// What a frame costs in the window: the busiest level (the one whose frame has the most
// things to draw) played by the built-in player under the game's shell, so the HUD, the
// emoji row, the characters acting, arrows with their trails and every effect are on screen,
// drawn into a 540 x 960 window. Reported per frame: the median and the 95th percentile of
// the whole frame (game step, drawing, and waiting for the GPU to finish), in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/archery/game_boot.h"
#include "app/archery/services.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen_size.h"
#include "game/autoplay/autoplay.h"
#include "game/level/game_registration.h"
#include "game/level/level_flow.h"

namespace {

using namespace engine;

constexpr int kFrames = 300;
constexpr int kWarmUpFrames = 30;

// Things the frame draws: how busy a scene is for the renderer.
std::size_t Load(const RenderFrame& f) {
  return f.meshes.size() + f.sprites.size() + f.particles.size() + f.trails.size();
}

std::string BusiestLevel(World& world) {
  std::string busiest;
  std::size_t most = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "scenes", ec)) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Level_", 0) != 0 || !game::LevelFlow::Load(name)) continue;
    world.Tick();
    const std::size_t load = Load(RenderSystem::Current().lastFrame());
    if (load > most) {
      most = load;
      busiest = name;
    }
  }
  return busiest;
}

void BM_DrawBusiestLevel(benchmark::State& state) {
  if (!gl::Window::DisplayNamed()) {
    state.SkipWithError("no display: run it under xvfb-run");
    return;
  }
  Log::SetConsoleLevel(LogLevel::Error);
  auto window = gl::Window::Open({.vsync = false});
  if (!window) {
    state.SkipWithError("no window could be opened");
    return;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "archery-render-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    archery::AppServices services(data);
    World world(std::make_unique<ManualClock>(1.0 / 60.0));
    auto owned = gl::GlRenderBackend::Create(*window);
    gl::GlRenderBackend* renderer = owned.get();
    RenderSystem::Current().SetBackend(std::move(owned));
    Screen::Set(540, 960, 160);
    ui::ScreenSize::Current().Set(540, 960);
    game::RegisterGameComponents();
    std::unique_ptr<game::GameBoot> boot;
    if (services.StartSdks({})) boot = game::GameBoot::Start();
    if (!boot || !archery::WaitUntilSettled(world, *boot)) {
      state.SkipWithError("the game could not boot");
      return;
    }
    const std::string level = BusiestLevel(world);
    game::LevelFlow::Load(level);
    game::Autoplay player;
    bool playing = true;
    auto frame = [&] {
      playing = playing && player.Step();
      world.Tick();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    std::vector<double> ms;
    ms.reserve(kFrames);
    std::size_t most = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      renderer->Finish();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      ms.push_back(took.count() * 1000);
      most = std::max(most, Load(RenderSystem::Current().lastFrame()));
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["most_draws"] = static_cast<double>(most);
    state.counters["draw_calls"] = renderer->lastDrawCalls();
    state.SetLabel(level);
    boot.reset();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawBusiestLevel)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
