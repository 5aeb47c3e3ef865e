// The navigation system through the life of scenes, objects and the world.
#include "engine/navigation/navigation_system.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/nav_test_level.h"
#include "tests/support/test_world.h"

namespace engine::tests {
namespace {

// A level scene: ground, a wall, and agents walking across it from -x to +x.
struct Level {
  Scene* scene = nullptr;
  // Not owned: these pointers are dead once the scene has been unloaded.
  std::vector<NavMeshAgent*> agents;
};

// Activation comes before the destinations because SetDestination is refused while there is no
// mesh. Agent i keeps its z on both sides: agent 2 starts at (-8, 0, -2) and is sent to (8, 0,
// -2).
Level LoadLevel(World& world, int agentCount, const char* name = "Level") {
  Level level;
  level.scene = &world.CreateScene(name);
  AddGround(level.scene);
  AddWall({0, 0, 0}, {1, 2, 10}, level.scene);
  for (int i = 0; i < agentCount; ++i) {
    level.agents.push_back(&AddAgent({-8, 0, -6.f + 2.f * i}, level.scene));
  }
  world.ActivateScene(*level.scene);
  for (int i = 0; i < agentCount; ++i)
    level.agents[static_cast<std::size_t>(i)]->SetDestination({8, 0, -6.f + 2.f * i});
  return level;
}

class NavigationSystemTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

TEST_F(NavigationSystemTest, WithoutAMeshAgentsHaveNoPathAndStayPut) {
  NavMeshAgent& agent = AddAgent({1, 0, 1});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
  tw.Advance(1);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  // Without a path the distance is infinite rather than 0, so code comparing it with a stopping
  // distance does not take the agent for arrived.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(agent.transform().position(), Vector3(1, 0, 1));
  EXPECT_FALSE(agent.Warp({0, 0, 0}));

  // Ground arriving later is picked up at the next step.
  AddGround();
  tw.Frames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
  // Zero velocity alone would also fit an agent that has not set off, so a path is required too.
  // The path therefore has to outlast the arrival.
  EXPECT_TRUE(tw.RunUntil([&] { return agent.hasPath() && agent.velocity() == Vector3(0); }));
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 5}), 0.06f);
}

TEST_F(NavigationSystemTest, UnloadingALevelMidWalkTakesItsMeshAndAgentsAlong) {
  // A persistent companion outlives the level.
  NavMeshAgent& companion = AddAgent({-8, 0, 8}, &tw.world().persistentScene(), "Companion");
  Level level = LoadLevel(tw.world(), 3);
  ASSERT_TRUE(companion.SetDestination({8, 0, 8}));
  tw.Advance(1);
  // Three agents of the level plus the companion.
  ASSERT_EQ(Nav().agentCount(), 4);
  ASSERT_GT(glm::length(level.agents[0]->velocity()), 1);

  tw.world().UnloadScene(*level.scene);
  // The level's agents must leave the count during the unload itself; the mesh is checked only
  // after some time has passed.
  EXPECT_EQ(Nav().agentCount(), 1);
  tw.Advance(0.5);
  EXPECT_FALSE(Nav().hasMesh());
  EXPECT_FALSE(companion.hasPath());
  EXPECT_FALSE(companion.isOnNavMesh());
  const Vector3 stranded = companion.transform().position();
  tw.Advance(0.5);
  // Compared exactly, since without a mesh nothing may nudge the companion even slightly.
  EXPECT_EQ(companion.transform().position(), stranded);

  // The next level brings a mesh; everyone walks again.
  Level next = LoadLevel(tw.world(), 2, "Next");
  // No frame has run since LoadLevel, so activation itself must build the mesh and put the
  // surviving agent on it.
  EXPECT_TRUE(companion.isOnNavMesh());
  // The companion lost its path along with the first mesh, so it has to be sent off again.
  ASSERT_TRUE(companion.SetDestination({8, 0, 8}));
  EXPECT_TRUE(tw.RunUntil(
      [&] {
        return next.agents[0]->velocity() == Vector3(0) &&
               next.agents[1]->velocity() == Vector3(0) && companion.velocity() == Vector3(0) &&
               companion.hasPath();
      },
      20));
  // Agent 1's goal has z = -6 + 2 * 1 = -4.
  EXPECT_LT(Flat(next.agents[1]->transform().position(), {8, 0, -4}), 0.06f);
}

TEST_F(NavigationSystemTest, AgentsDestroyedMidWalkLeaveTheOthersWalking) {
  struct Case {
    const char* what;
    // True destroys the game object, false only its agent component.
    bool wholeObject;
  };
  for (const Case c : {Case{"object destroyed", true}, Case{"agent component destroyed", false}}) {
    SCOPED_TRACE(c.what);
    Level level = LoadLevel(tw.world(), 3, c.what);
    tw.Advance(1);
    NavMeshAgent* doomed = level.agents[1];
    // Fetched before the destroy, because the agent pointer cannot be used afterwards. The
    // transform outlives it only when the component alone is destroyed.
    Transform& doomedTransform = doomed->transform();
    if (c.wholeObject) {
      Destroy(doomed->gameObject());
    } else {
      Destroy(doomed);
    }
    tw.Frames(1);  // destroys take effect at the end of the frame
    EXPECT_EQ(Nav().agentCount(), 2);
    if (!c.wholeObject) {
      const Vector3 there = doomedTransform.position();
      tw.Advance(1);
      EXPECT_EQ(doomedTransform.position(), there) << "nothing moves it any more";
    }
    EXPECT_TRUE(tw.RunUntil(
        [&] {
          return level.agents[0]->velocity() == Vector3(0) &&
                 level.agents[2]->velocity() == Vector3(0);
        },
        20));
    EXPECT_LT(Flat(level.agents[2]->transform().position(), {8, 0, -2}), 0.06f);
    // Clears the level away for the next case, whose expected count of 2 allows for its own three
    // agents less the destroyed one.
    tw.world().UnloadScene(*level.scene);
  }
}

TEST_F(NavigationSystemTest, TheCrowdGrowsPastItsFirstSize) {
  AddGround();
  tw.Frames(1);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 80; ++i) {
    // Ten columns 2.6 apart and eight rows 1.5 apart: x runs from -12 to 11.4 and z from -12 to
    // -1.5. Goals lie 10 further along z, so the last row ends at 8.5.
    agents.push_back(&AddAgent({-12.f + (i % 10) * 2.6f, 0, -12.f + (i / 10) * 1.5f}));
  }
  for (NavMeshAgent* a : agents) {
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination(a->transform().position() + Vector3(0, 0, 10)));
  }
  tw.Advance(1);
  int walking = 0;
  // A speed above 1 counts as walking, so a single agent left standing would bring the sum down to
  // 79.
  for (NavMeshAgent* a : agents) walking += glm::length(a->velocity()) > 1 ? 1 : 0;
  EXPECT_EQ(walking, 80);
}

TEST_F(NavigationSystemTest, AWorldTornDownMidWalkReleasesEverything) {
  // Counted while the fixture's own world is alive, so only what the inner world adds has to
  // disappear again.
  const std::size_t before = Object::LiveCount();
  {
    testing::TestWorld inner;
    Level level = LoadLevel(inner.world(), 4);
    inner.Advance(1);
    // Makes sure the teardown really catches agents in motion.
    ASSERT_GT(glm::length(level.agents[0]->velocity()), 1);
  }
  EXPECT_EQ(Object::LiveCount(), before);
  // The outer world is current again and navigates on its own.
  AddGround();
  NavMeshAgent& agent = AddAgent({0, 0, 0});
  tw.Frames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
}

}  // namespace
}  // namespace engine::tests
