// Frame dispatch cost: one frame of a world whose components all override Update, against
// the same Update calls made by a plain loop of virtual calls over the same objects (the
// least any component runtime can do). Goal: the world's frame costs at most 1.5 times the
// plain loop.
//
// Both sides walk the very same components of one world, made once per run: a call's cost
// is mostly the fetch of its component, so two sets of objects placed differently by the
// allocator would compare their placement rather than the dispatch. bench/ratios
// interleaves the repetitions of the two, so a change in the machine's load meets both.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

constexpr int kComponents = 1000;

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
};

void PerComponent(benchmark::State& state) {
  // Reported per component: the whole frame's cost divided by the component count.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The world and its components, shared by both benchmarks. The first frame runs Start.
struct Spinners {
  Spinners() : world(std::make_unique<engine::ManualClock>(1.0 / 60.0)) {
    for (int i = 0; i < kComponents; ++i) {
      spinners.push_back(engine::GameObject::Create("spinner").AddComponent<Spinner>());
    }
    world.Tick();
  }
  engine::World world;
  std::vector<engine::Behaviour*> spinners;
};

Spinners& Shared() {
  static Spinners shared;
  return shared;
}

void BM_FrameTickPerComponent(benchmark::State& state) {
  engine::World& world = Shared().world;
  for (auto _ : state) world.Tick();
  PerComponent(state);
}
BENCHMARK(BM_FrameTickPerComponent)->Unit(benchmark::kMicrosecond);

void BM_RawVirtualCallsPerComponent(benchmark::State& state) {
  const std::vector<engine::Behaviour*>& spinners = Shared().spinners;
  for (auto _ : state) {
    for (engine::Behaviour* s : spinners) s->Update();
    benchmark::ClobberMemory();
  }
  PerComponent(state);
}
BENCHMARK(BM_RawVirtualCallsPerComponent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
