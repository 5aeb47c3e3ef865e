// Frame dispatch cost: one frame of a world whose components all override Update.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameTickPerComponent(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(std::make_unique<engine::ManualClock>(1.0 / 60.0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
  world.Tick();  // runs Start
  for (auto _ : state) world.Tick();
  // Reported per component: the whole frame's cost divided by the component count.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTickPerComponent)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
