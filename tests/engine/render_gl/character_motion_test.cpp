#include "engine/render/gl/character_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/gl/pose_cache.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

AnimatorPose Pose(const std::string& state, float normalizedTime, float length = 1) {
  return {state, normalizedTime, normalizedTime * length};
}

// How far the figure's top (2 units up) moves from where it stands.
float Displacement(const PoseMotion& m) {
  const Vector3 top(0, 2, 0);
  return glm::length(Vector3(MotionMatrix(m) * Vector4(top, 1)) - top);
}

TEST(CharacterMotionTest, StateNamesPickTheirMotion) {
  struct Case {
    std::string state;
    MotionStyle style;
  };
  const std::vector<Case> cases = {
      {"Walking", MotionStyle::Walk},      {"Idle", MotionStyle::Idle},
      {"ScareIdle", MotionStyle::Idle},    {"LoveCouple", MotionStyle::Couple},
      {"HappyDance", MotionStyle::Dance},  {"HappyClap", MotionStyle::Jump},
      {"AngryFight", MotionStyle::Shake},  {"SadRain", MotionStyle::Slump},
      {"ScareFall", MotionStyle::Fall},    {"AngelFly", MotionStyle::Float},
      {"AngelPray", MotionStyle::Bow},     {"ClownHit", MotionStyle::Recoil},
      {"ClownThrow", MotionStyle::Lunge},  {"VomitPuke", MotionStyle::Slump},
      {"shoot", MotionStyle::Still},       {"", MotionStyle::Still},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleOf(c.state), c.style) << c.state;
}

TEST(CharacterMotionTest, WalkingBobsAndIdlingSwaysGentlyButBothMove) {
  float walkLowest = 1e9f, walkHighest = -1e9f, idleMost = 0;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40;
    const PoseMotion walk = MotionFor(Pose("Walking", t));
    walkLowest = std::min(walkLowest, walk.offset.y);
    walkHighest = std::max(walkHighest, walk.offset.y);
    idleMost = std::max(idleMost, Displacement(MotionFor(Pose("Idle", t, 3))));
  }
  EXPECT_GT(walkHighest - walkLowest, 0.05f) << "a walk visibly bobs";
  EXPECT_GT(idleMost, 0.02f) << "an idle figure is never frozen";
  EXPECT_LT(idleMost, 0.2f) << "but idling is calmer than acting";
  EXPECT_EQ(Displacement(MotionFor(Pose("shoot", 0.3f))), 0.f);
}

TEST(CharacterMotionTest, ALoopingStateFlowsIntoItsNextPassWithoutAJump) {
  for (const char* state : {"Walking", "Idle", "HappyDance", "LoveCouple", "AngryFight"}) {
    const PoseMotion end = MotionFor(Pose(state, 1, 1.3f));
    const PoseMotion start = MotionFor(Pose(state, 0, 1.3f));
    EXPECT_NEAR(glm::length(end.offset - start.offset), 0, 1e-4f) << state;
    EXPECT_NEAR(glm::length(end.eulerDegrees - start.eulerDegrees), 0, 1e-2f) << state;
  }
}

TEST(CharacterMotionTest, CouplesAndReactionsLookDifferentFromEachOther) {
  const std::vector<std::string> states = {"LoveCouple", "HappyClap", "AngryFight", "SadRain",
                                           "ScareFall",  "AngelFly",  "ClownHit",   "HappyDance"};
  // Sampled over a pass, each pair of states must differ somewhere by a visible amount.
  for (std::size_t a = 0; a < states.size(); ++a) {
    for (std::size_t b = a + 1; b < states.size(); ++b) {
      float most = 0;
      for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        const Matrix4 ma = MotionMatrix(MotionFor(Pose(states[a], t)));
        const Matrix4 mb = MotionMatrix(MotionFor(Pose(states[b], t)));
        const Vector4 top(0, 2, 0, 1);
        most = std::max(most, glm::length(Vector3(ma * top) - Vector3(mb * top)));
      }
      EXPECT_GT(most, 0.1f) << states[a] << " and " << states[b] << " look alike";
    }
  }
}

TEST(PoseCacheTest, MeshesMoveWithTheNearestEnabledAnimatorAboveThemAboutItsFeet) {
  testing::TestWorld tw;
  GameObject& figure = GameObject::Create("Figure");
  figure.transform().SetPosition({5, 0, 2});
  auto* animator = figure.AddComponent<Animator>();
  GameObject& body = GameObject::Create("Body");
  body.transform().SetParent(&figure.transform());
  auto* bodyMesh = body.AddComponent<MeshRenderer>();
  auto* loose = GameObject::Create("Rock").AddComponent<MeshRenderer>();

  PoseCache cache;
  EXPECT_EQ(cache.MotionOf(bodyMesh->id()), Matrix4(1)) << "no state yet: nothing moves";
  animator->Play("Walking");
  tw.Frames(10);
  cache.Clear();
  const Matrix4 walking = cache.MotionOf(bodyMesh->id());
  EXPECT_NE(walking, Matrix4(1));
  EXPECT_EQ(cache.MotionOf(loose->id()), Matrix4(1)) << "a mesh without an animator stays put";
  ASSERT_EQ(cache.figures().size(), 1u);
  EXPECT_EQ(cache.figures()[0].feet, Vector3(5, 0, 2));
  // About the feet: the feet stay near where they stand, whatever the motion.
  const Vector3 feet = Vector3(walking * Vector4(5, 0, 2, 1));
  EXPECT_LT(glm::length(feet - Vector3(5, 0, 2)), 0.15f);

  animator->SetEnabled(false);
  cache.Clear();
  EXPECT_EQ(cache.MotionOf(bodyMesh->id()), Matrix4(1)) << "a disabled animator moves nothing";
  EXPECT_EQ(cache.MotionOf(ObjectId{}), Matrix4(1)) << "a gone renderer is harmless";
}

}  // namespace
}  // namespace engine::gl
