// The navigation costs a level pays: one frame's agent step with 50 characters roaming a
// 30 x 30 m level with walls and fences (each picks a new roam point on arrival, so path
// planning is part of the figure), and building that level's mesh. Beside the agent step,
// BM_RawDetourCrowd50 moves the same 50 agents with DetourCrowd alone over the same mesh
// (its own path requests, read back each frame). Goal: the engine's step costs at most 1.3
// times the raw one.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_walkable.h"
#include "engine/navigation/navigation_system.h"

namespace {

using engine::Vector3;

constexpr int kAgents = 50;

// Walks to a random reachable point, and on arrival picks the next one.
struct Roamer : engine::Behaviour {
  engine::NavMeshAgent* agent = nullptr;
  int plans = 0;
  void Update() override {
    if (agent->pathPending() || (agent->hasPath() && agent->velocity() != Vector3(0))) return;
    for (int attempt = 0; attempt < 4; ++attempt) {
      const Vector3 wanted(engine::Random::Range(-14.f, 14.f), 0,
                           engine::Random::Range(-14.f, 14.f));
      Vector3 onMesh;
      if (engine::NavMesh::SamplePosition(wanted, 1, onMesh) && agent->SetDestination(onMesh)) {
        ++plans;
        return;
      }
    }
  }
};

void AddBox(bool walkable, const Vector3& centre, const Vector3& size) {
  engine::GameObject& g = engine::GameObject::Create(walkable ? "Ground" : "Wall");
  g.transform().SetPosition(centre);
  if (walkable) {
    g.AddComponent<engine::NavWalkable>()->size = size;
  } else {
    g.AddComponent<engine::NavObstacle>()->size = size;
  }
}

void MakeLevel() {
  AddBox(true, {0, -0.1f, 0}, {30, 0.2f, 30});
  AddBox(false, {-6, 1, 0}, {1, 2, 12});  // walls
  AddBox(false, {6, 1, 2}, {1, 2, 10});
  AddBox(false, {0, 0.6f, -8}, {10, 1.2f, 0.3f});  // fences
  AddBox(false, {0, 0.6f, 8}, {8, 1.2f, 0.3f});
  AddBox(false, {10, 1, -10}, {3, 2, 3});  // a shed
}

class NavigationFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    world_ = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine::Random::Seed(7);
    MakeLevel();
    for (int i = 0; i < kAgents; ++i) {
      engine::GameObject& g = engine::GameObject::Create("Character");
      g.transform().SetPosition({-13.f + (i % 10) * 2.8f, 0, -13.f + (i / 10) * 6.f});
      auto* roamer = g.AddComponent<Roamer>();
      roamer->agent = g.AddComponent<engine::NavMeshAgent>();
      roamers_.push_back(roamer);
    }
    // Everyone under way before measuring.
    world_->RunFrames(120);
  }
  void TearDown(const benchmark::State&) override {
    roamers_.clear();
    world_.reset();
  }

 protected:
  std::unique_ptr<engine::World> world_;
  std::vector<Roamer*> roamers_;
};

BENCHMARK_F(NavigationFixture, AgentStep50)(benchmark::State& state) {
  auto& nav = world_->GetSystem<engine::NavigationSystem>();
  int plansBefore = 0;
  for (Roamer* r : roamers_) plansBefore += r->plans;
  for (auto _ : state) {
    // The roamers' Update stands for the rest of the frame; deltaTime stays at the last
    // frame's 1/60 s, so each step is one frame of walking.
    state.PauseTiming();
    for (Roamer* r : roamers_) r->Update();
    state.ResumeTiming();
    nav.AfterUpdate();
  }
  int plans = -plansBefore;
  int walking = 0;
  for (Roamer* r : roamers_) {
    plans += r->plans;
    walking += r->agent->velocity() != Vector3(0) ? 1 : 0;
  }
  state.counters["plans/frame"] = benchmark::Counter(plans, benchmark::Counter::kAvgIterations);
  state.counters["walking"] = walking;
}

// The whole frame, for comparison: the navigation step is nearly all of it.
BENCHMARK_F(NavigationFixture, Frame50)(benchmark::State& state) {
  for (auto _ : state) world_->Tick();
}

// The same agents on the same mesh with DetourCrowd alone: the crowd's own path requests,
// the engine's agent settings and avoidance settings, positions and speeds read back each
// frame as a game would.
BENCHMARK_F(NavigationFixture, RawDetourCrowd50)(benchmark::State& state) {
  const engine::NavMeshData* mesh = world_->GetSystem<engine::NavigationSystem>().mesh();
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(kAgents, 2.f, &mesh->navMesh());
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  dtCrowdAgentParams p{};
  p.radius = 0.3f;
  p.height = 1.8f;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  for (Roamer* r : roamers_) {
    const Vector3 at = r->gameObject().transform().position();
    crowd->addAgent(&at.x, &p);
  }
  const float extents[3] = {1, 1, 1};
  int plans = 0;
  float sink = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Arrived or idle agents pick their next roam point, as the roamers do.
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      const bool moving = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
                          (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                           dtVdist2DSqr(ag->npos, ag->targetPos) > 0.04f);
      if (moving) continue;
      const Vector3 wanted(engine::Random::Range(-14.f, 14.f), 0,
                           engine::Random::Range(-14.f, 14.f));
      dtPolyRef ref = 0;
      float onMesh[3];
      if (dtStatusSucceed(
              mesh->query().findNearestPoly(&wanted.x, extents, &mesh->filter(), &ref, onMesh)) &&
          ref && crowd->requestMoveTarget(i, ref, onMesh)) {
        ++plans;
      }
    }
    state.ResumeTiming();
    crowd->update(1.f / 60, nullptr);
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      sink += ag->npos[0] + ag->vel[0];
    }
  }
  benchmark::DoNotOptimize(sink);
  dtFreeCrowd(crowd);
  state.counters["plans/frame"] = benchmark::Counter(plans, benchmark::Counter::kAvgIterations);
}

void BM_BuildLevelMesh(benchmark::State& state) {
  engine::World world;
  MakeLevel();
  auto& nav = world.GetSystem<engine::NavigationSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
