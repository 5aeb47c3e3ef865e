// The tweens step as a frame pays for it: many running tweens, transform moves, and the
// churn of short tweens made and finished every frame (coin bursts, UI pops).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

// One frame of a world that runs nothing but tweens, on a manual 60 Hz clock.
std::unique_ptr<engine::World> MakeWorld() {
  return std::make_unique<engine::World>(std::make_unique<engine::ManualClock>(1.0 / 60));
}

// Endless float tweens: the getter/setter path with an ease per step.
void FloatTweens(benchmark::State& state) {
  auto world = MakeWorld();
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values) {
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) world->Tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatTweens)->Arg(1000)->Arg(10000);

// Endless world moves of root objects: the liveness check and transform writes.
void TransformMoves(benchmark::State& state) {
  auto world = MakeWorld();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& g = engine::GameObject::Create("mover");
    Tweens::Move(g.transform(), {1, 2, 3}, 1).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) world->Tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TransformMoves)->Arg(1000)->Arg(10000);

// Catmull-Rom paths being walked (the arc-length lookup per step).
void PathWalks(benchmark::State& state) {
  auto world = MakeWorld();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& g = engine::GameObject::Create("walker");
    Tweens::Path(g.transform(), {{4, 0, 0}, {4, 0, 4}, {0, 1, 4}, {0, 0, 8}, {5, 0, 9}}, 3,
                 engine::PathType::CatmullRom)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) world->Tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PathWalks)->Arg(1000);

// A burst of short tweens made every frame that each finish within a few frames.
void ShortTweenChurn(benchmark::State& state) {
  auto world = MakeWorld();
  float sink = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      Tweens::To([&sink] { return sink; }, [&sink](float x) { sink = x; }, 1, 0.05f);
    }
    world->Tick();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ShortTweenChurn)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
