// One physics step (PhysicsSystem::FixedStep) in a busy moment of play: 50 arrows in flight
// (a small trigger box on a body, under gravity) over the ground, through a crowd of 20
// characters with trigger capsules, either static or on kinematic bodies. The arrows are
// shot again every 60 steps so the crowd is always being crossed. Target: 0.5 ms a step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kArrows = 50;
constexpr int kCharacters = 20;
constexpr int kStepsPerVolley = 60;
constexpr float kStep = 0.02f;

// What the game's characters do with a hit, minus the game: count it.
class HitCounter final : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++hits; }
  static inline long hits = 0;
};

struct Arrow {
  GameObject* object;
  Rigidbody* body;
  Vector3 start;
  Vector3 velocity;
};

struct Scene {
  explicit Scene(bool kinematicCharacters) : world(std::make_unique<ManualClock>()) {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 20});
    ground.AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kCharacters; ++i) {
      GameObject& c = world.CreateObject("character");
      c.transform().SetPosition(
          {-6 + 3.f * static_cast<float>(i % 5), 1, 15 + 4.f * static_cast<float>(i / 5)});
      if (kinematicCharacters) c.AddComponent<Rigidbody>()->isKinematic = true;
      auto* capsule = c.AddComponent<CapsuleCollider>();
      capsule->radius = 0.4f;
      capsule->isTrigger = true;
      c.AddComponent<HitCounter>();
    }
    for (int i = 0; i < kArrows; ++i) {
      GameObject& a = world.CreateObject("arrow");
      const Vector3 start(-7 + 0.3f * static_cast<float>(i % 50), 1.2f, -static_cast<float>(i % 5));
      a.transform().SetPosition(start);
      auto* body = a.AddComponent<Rigidbody>();
      body->mass = 0.05f;
      auto* box = a.AddComponent<BoxCollider>();
      box->size = {0.05f, 0.05f, 0.8f};
      box->isTrigger = true;
      const Vector3 velocity(0, 4 + 0.1f * static_cast<float>(i % 7), 30);
      arrows.push_back({&a, body, start, velocity});
    }
    physics = &world.GetSystem<PhysicsSystem>();
    Volley();
  }

  void Volley() {
    for (Arrow& a : arrows) {
      a.object->transform().SetPosition(a.start);
      a.object->transform().SetRotation(Quaternion(1, 0, 0, 0));
      a.body->SetVelocity(a.velocity);
      a.body->SetAngularVelocity({0, 0, 0});
    }
  }

  // The game's arrow alignment torque, applied before each step.
  void AlignArrows() {
    for (Arrow& a : arrows) {
      const Vector3 f = a.object->transform().forward();
      const Vector3 v = a.body->velocity();
      const float s = glm::length(v);
      if (s <= 1e-5f) continue;
      a.body->AddTorque(glm::cross(f, v / s) * s * 0.2f);
    }
  }

  World world;
  PhysicsSystem* physics = nullptr;
  std::vector<Arrow> arrows;
};

void Run(benchmark::State& state, bool kinematicCharacters, bool alignArrows) {
  Scene scene(kinematicCharacters);
  HitCounter::hits = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerVolley == 0) {
      state.PauseTiming();
      scene.Volley();
      state.ResumeTiming();
    }
    if (alignArrows) scene.AlignArrows();
    scene.physics->FixedStep(kStep);
  }
  state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount());
  state.counters["colliders"] = static_cast<double>(scene.physics->colliderCount());
  state.counters["hits/volley"] =
      static_cast<double>(HitCounter::hits) * kStepsPerVolley / static_cast<double>(step);
}

void BM_PhysicsStep_StaticCharacters(benchmark::State& state) {
  Run(state, false, false);
}
void BM_PhysicsStep_KinematicCharacters(benchmark::State& state) {
  Run(state, true, false);
}
void BM_PhysicsStep_KinematicCharactersWithArrowTorque(benchmark::State& state) {
  Run(state, true, true);
}

BENCHMARK(BM_PhysicsStep_StaticCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_KinematicCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_KinematicCharactersWithArrowTorque)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
