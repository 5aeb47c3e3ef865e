/*
 * Builds a level from JSON text, activates it and checks that the agent in it walks round a wall
 * to its goal. Registration comes first, because the text refers to components by their type
 * names. Activation then has to give the navigation system a mesh before the agent can accept a
 * destination.
 */
#include "engine/navigation/navigation_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/object_builder.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/nav_test_level.h"
#include "tests/support/test_world.h"

namespace engine::tests {
namespace {

TEST(NavigationRegistration, ALevelDescribedInAFileGetsItsMeshOnActivationAndItsAgentWalksIt) {
  testing::TestWorld tw;
  RegisterEngineComponents();
  RegisterNavigationComponents();
  const Json level = Json::parse(R"({"objects": [
    {"name": "Ground", "transform": {"localPosition": [0, -0.1, 0]},
     "components": [{"type": "NavWalkable", "fields": {"size": [20, 0.2, 20]}}]},
    {"name": "Wall", "transform": {"localPosition": [0, 1, 0]},
     "components": [{"type": "NavObstacle", "fields": {"size": [8, 2, 0.5]}}]},
    {"name": "Walker", "transform": {"localPosition": [0, 0, -5]},
     "components": [{"type": "NavMeshAgent", "fields": {"speed": 4, "stoppingDistance": 0.5}}]}
  ]})");
  Scene& scene = tw.world().CreateScene("Level");
  BuildDocument(tw.world(), scene, level, "level", false);
  tw.world().ActivateScene(scene);
  ASSERT_TRUE(tw.world().GetSystem<NavigationSystem>().hasMesh());
  auto* agent = tw.world().FindObjectOfType<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 4.f);
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  tw.Advance(10);
  // The wall covers x from -4 to 4, so the detour is about 13 m, some 3.2 s at speed 4. Stopping
  // 0.5 short of the goal is allowed, hence 0.6.
  EXPECT_LE(glm::length(agent->transform().position() - Vector3(0, 0, 5)), 0.6f);
}

}  // namespace
}  // namespace engine::tests
