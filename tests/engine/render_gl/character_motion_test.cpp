/*
 * Poses are built by hand, turned into a PoseMotion by MotionFor and into a matrix by
 * MotionMatrix, and the tests measure how far that matrix carries a point. They check how strong
 * the motions are, that loops close and that styles can be told apart. The PoseCache tests run the
 * same path from a live Animator in a test world: play a state, run frames, clear the cache, then
 * ask MotionOf for a mesh's matrix. Clear comes between each change to the animator and the next
 * question, so that the answer reflects the new state.
 */
#include "engine/render/gl/character_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation_clip_library.h"
#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/render/gl/pose_cache.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

// The two times stay in step: the third field is the pass fraction times the length, so
// Pose(style, 0.5f, 3) carries 0.5 and 1.5.
AnimatorPose Pose(MotionStyle motion, float normalizedTime, float length = 1) {
  return {"State", normalizedTime, normalizedTime * length, motion};
}

// How far the figure's top (2 units up) moves from where it stands.
float Displacement(const PoseMotion& m) {
  // The point is high up so that a tilt shows as well as a shift: leaning by one degree about the
  // origin moves it about 0.035. A turn about the vertical axis leaves it in place and counts as
  // no displacement.
  const Vector3 top(0, 2, 0);
  return glm::length(Vector3(MotionMatrix(m) * Vector4(top, 1)) - top);
}

TEST(CharacterMotionTest, WalkingBobsAndIdlingSwaysGentlyButBothMove) {
  float walkLowest = 1e9f, walkHighest = -1e9f, idleMost = 0;
  // Both ends are sampled, 41 steps of 0.025 of a pass, so the extremes are close to the true
  // ones.
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40;
    const PoseMotion walk = MotionFor(Pose(MotionStyle::Walk, t));
    walkLowest = std::min(walkLowest, walk.offset.y);
    walkHighest = std::max(walkHighest, walk.offset.y);
    idleMost = std::max(idleMost, Displacement(MotionFor(Pose(MotionStyle::Idle, t, 3))));
  }
  EXPECT_GT(walkHighest - walkLowest, 0.05f) << "a walk visibly bobs";
  EXPECT_GT(idleMost, 0.02f) << "an idle figure is never frozen";
  EXPECT_LT(idleMost, 0.2f) << "but idling is calmer than acting";
  // Exact equality is meant here: a still pose must give no movement at all, even partway through
  // its pass.
  EXPECT_EQ(Displacement(MotionFor(Pose(MotionStyle::Still, 0.3f))), 0.f);
}

TEST(CharacterMotionTest, ALoopingStateFlowsIntoItsNextPassWithoutAJump) {
  for (MotionStyle style : {MotionStyle::Walk, MotionStyle::Idle, MotionStyle::Dance,
                            MotionStyle::Couple, MotionStyle::Shake}) {
    // At a length of 1.3 the pass ends on a broken number of seconds, so a motion that repeats by
    // whole seconds rather than by the pass would show a jump here.
    const PoseMotion end = MotionFor(Pose(style, 1, 1.3f));
    const PoseMotion start = MotionFor(Pose(style, 0, 1.3f));
    EXPECT_NEAR(glm::length(end.offset - start.offset), 0, 1e-4f) << NameOf(style);
    // The angles are compared as plain numbers, so a full turn that ends on 360 instead of 0
    // counts as a jump.
    EXPECT_NEAR(glm::length(end.eulerDegrees - start.eulerDegrees), 0, 1e-2f) << NameOf(style);
  }
}

TEST(CharacterMotionTest, CouplesAndReactionsLookDifferentFromEachOther) {
  const std::vector<MotionStyle> styles = {
      MotionStyle::Couple, MotionStyle::Jump,  MotionStyle::Shake,  MotionStyle::Slump,
      MotionStyle::Fall,   MotionStyle::Float, MotionStyle::Recoil, MotionStyle::Dance,
      MotionStyle::Bow,    MotionStyle::Lunge};
  // Sampled over a pass, each pair of motions must differ somewhere by a visible amount.
  for (std::size_t a = 0; a < styles.size(); ++a) {
    // Starting at a + 1 visits each pair once and never pairs a style with itself: 45 pairs for
    // the ten styles.
    for (std::size_t b = a + 1; b < styles.size(); ++b) {
      float most = 0;
      for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        const Matrix4 ma = MotionMatrix(MotionFor(Pose(styles[a], t)));
        const Matrix4 mb = MotionMatrix(MotionFor(Pose(styles[b], t)));
        const Vector4 top(0, 2, 0, 1);
        // The largest gap over the pass decides, so two motions may agree at some moments, such as
        // at rest, as long as they part at another.
        most = std::max(most, glm::length(Vector3(ma * top) - Vector3(mb * top)));
      }
      EXPECT_GT(most, 0.1f) << NameOf(styles[a]) << " and " << NameOf(styles[b]) << " look alike";
    }
  }
}

TEST(PoseCacheTest, MeshesMoveWithTheNearestEnabledAnimatorAboveThemAboutItsFeet) {
  testing::TestWorld tw;
  GameObject& figure = GameObject::Create("Figure");
  // Standing away from the origin is what makes the pivot testable: a tilt about the world's
  // origin would swing the feet visibly, while one about the feet would not.
  figure.transform().SetPosition({5, 0, 2});
  auto* animator = figure.AddComponent<Animator>();
  GameObject& body = GameObject::Create("Body");
  // The mesh sits on a child and the animator on its parent, so the lookup has to climb the
  // hierarchy.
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
  // This must stop the test on failure, because the next line reads the first element. The rock
  // was asked about too, yet adds no figure.
  ASSERT_EQ(cache.figures().size(), 1u);
  EXPECT_EQ(cache.figures()[0].feet, Vector3(5, 0, 2));
  // About the feet: the feet stay near where they stand, whatever the motion.
  const Vector3 feet = Vector3(walking * Vector4(5, 0, 2, 1));
  // The allowance is for the motion's own offset, such as the bob of a walk, which lifts the feet
  // along with the rest.
  EXPECT_LT(glm::length(feet - Vector3(5, 0, 2)), 0.15f);

  animator->SetEnabled(false);
  cache.Clear();
  EXPECT_EQ(cache.MotionOf(bodyMesh->id()), Matrix4(1)) << "a disabled animator moves nothing";
  EXPECT_EQ(cache.MotionOf(ObjectId{}), Matrix4(1)) << "a gone renderer is harmless";
}

TEST(PoseCacheTest, AFigureMovesAsItsClipSaysWhateverItsStateIsCalled) {
  testing::TestWorld tw;
  AnimationClipLibrary& clips = tw.world().GetSystem<AnimationSystem>().clips();
  testing::TempDir noFiles;
  clips.SetDirectory(noFiles.path());
  // Each clip's name contradicts its motion, so a motion guessed from the name would fail one half
  // of the test or the other.
  clips.Add(AnimationClip{"LoveCouple", 2, true, {}, MotionStyle::Still});
  clips.Add(AnimationClip{"Greeting", 2, true, {}, MotionStyle::Couple});
  GameObject& figure = GameObject::Create("Figure");
  auto* animator = figure.AddComponent<Animator>();
  auto* mesh = figure.AddComponent<MeshRenderer>();

  PoseCache cache;
  animator->Play("LoveCouple");
  tw.Frames(10);
  cache.Clear();
  EXPECT_EQ(cache.MotionOf(mesh->id()), Matrix4(1)) << "a still clip stands still, name or not";
  EXPECT_TRUE(cache.figures().empty());

  animator->Play("Greeting");
  tw.Frames(10);
  cache.Clear();
  const Matrix4 leaning = cache.MotionOf(mesh->id());
  EXPECT_NE(leaning, Matrix4(1)) << "a couple's lean, from a name that says nothing of it";
  // The matrices can match exactly because the figure was never moved from where it was created,
  // so the pivot adds nothing, and no frame runs between the two readings of the pose.
  EXPECT_EQ(leaning, MotionMatrix(MotionFor(animator->pose())));
}

}  // namespace
}  // namespace engine::gl
