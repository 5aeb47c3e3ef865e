/*
 * Checks the transform hierarchy: axes, composition with parents, sibling order, path lookup,
 * cached world values and lineage versions. Small cases use poses worked out by hand, while a long
 * random run compares the cached values with ones recomputed from the local values up to the root.
 * The helpers that recompute them share no cache with the transform, so a stale value shows as a
 * difference.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "tests/support/checks_log_only.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Compares each component on its own, since rotations pass through floating-point trigonometry and
// rarely land on exact values.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, AxesFollowYawPitchAndRoll) {
  testing::TestWorld tw;
  Transform& t = GameObject::Create("t").transform();
  struct Case {
    Vector3 euler, forward, right, up;
  };
  // Positive yaw turns forward from +z to +x, positive pitch tips it down to -y, and positive roll
  // lifts right from +x to +y.
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                        Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}) {
    t.SetEulerAngles(c.euler);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.right(), c.right);
    ExpectNear(t.up(), c.up);
    // At a pitch of 90 yaw and roll turn about the same line, so many angle triples fit. The
    // read-back must still settle on zero for those two. The tolerance is looser because angles
    // are in degrees.
    ExpectNear(t.eulerAngles(), c.euler, 1e-3f);
  }
}

TEST(Transform, ChildWorldPoseComposesWithItsParentAndSurvivesReparenting) {
  testing::TestWorld tw;
  Transform& parent = GameObject::Create("parent").transform();
  Transform& child = GameObject::Create("child").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  // With false the child keeps its local values and its world pose changes; with true, as further
  // down, it keeps its world pose.
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  // The local offset of 1 along z is doubled by the parent's scale, turned onto +x by its yaw,
  // then added to 10, giving 12.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});

  child.SetPosition({0, 5, 0});
  ExpectNear(child.position(), {0, 5, 0});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {0, 5, 0});
  // The parent's scale of 2 must be moved into the child's own scale for the world size to survive
  // the detachment.
  ExpectNear(child.lossyScale(), {2, 2, 2});
  EXPECT_EQ(parent.childCount(), 0);

  child.SetParent(&parent, true);
  ExpectNear(child.position(), {0, 5, 0});
  {
    testing::ChecksLogOnly misuse;
    // child already hangs under parent, so accepting this would make each an ancestor of the
    // other. The refusal must leave parent a root.
    parent.SetParent(&child);  // a cycle is refused
  }
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Transform, RotateAroundAndLookAt) {
  testing::TestWorld tw;
  Transform& t = GameObject::Create("t").transform();
  t.SetPosition({1, 0, 0});
  // Moves the position around the pivot and also turns the transform itself, so forward swings
  // from +z to +x.
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t.position(), {0, 0, -1});
  ExpectNear(t.forward(), {1, 0, 0});

  t.SetPosition({0, 0, 0});
  t.LookAt(Vector3(3, 0, 3));
  ExpectNear(t.forward(), glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(t.up(), {0, 1, 0});
  t.LookAt(Vector3(0, 5, 0));  // straight up: still a valid rotation
  ExpectNear(t.forward(), {0, 1, 0});
}

TEST(Transform, SiblingOrderAndFindByPath) {
  testing::TestWorld tw;
  Transform& root = GameObject::Create("Canvas").transform();
  std::vector<Transform*> kids;
  for (const char* n : {"A", "B", "C"}) {
    Transform& k = GameObject::Create(n).transform();
    k.SetParent(&root);
    kids.push_back(&k);
  }
  Transform& deep = GameObject::Create("Button").transform();
  deep.SetParent(kids[1]);
  // The order goes from A B C to B C A, and the later SetSiblingIndex(0) on C makes it C B A.
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(root.GetChild(0)->gameObject().name, "B");
  EXPECT_EQ(root.GetChild(2)->gameObject().name, "A");
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
  kids[2]->SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0)->gameObject().name, "C");
  // The path is walked from root one name per level; a missing step or an index past the last
  // child gives null.
  EXPECT_EQ(root.Find("B/Button"), &deep);
  EXPECT_EQ(root.Find("B/Nope"), nullptr);
  EXPECT_EQ(root.GetChild(7), nullptr);
}

// The world matrix from scratch, the long way: every level's translate * rotate * scale.
Matrix4 WorldFromScratch(const Transform& t) {
  // Scale applies first, then rotation, then translation, since the rightmost matrix acts first.
  // The parent's matrix goes on the left for the same reason.
  const Matrix4 local = glm::translate(Matrix4(1), t.localPosition()) *
                        glm::mat4_cast(t.localRotation()) * glm::scale(Matrix4(1), t.localScale());
  return t.parent() ? WorldFromScratch(*t.parent()) * local : local;
}
// Kept apart from the matrix because uneven scales combined with rotations can shear it, and a
// clean rotation could not be read back from its axes.
Quaternion RotationFromScratch(const Transform& t) {
  return t.parent() ? RotationFromScratch(*t.parent()) * t.localRotation() : t.localRotation();
}

// Cached world values must follow every kind of change anywhere above, in any order, read
// or not in between.
TEST(Transform, CachedWorldValuesFollowEveryChangeAboveThem) {
  testing::TestWorld tw;
  // A fixed seed makes the run repeatable, so a failure at some step comes back at the same step.
  Random::Seed(11);
  std::vector<Transform*> nodes;
  for (int i = 0; i < 6; ++i) nodes.push_back(&GameObject::Create("n").transform());
  // Starts with the chain 0-1-2-3, a second child 4 under 0, and 5 alone as a root.
  nodes[1]->SetParent(nodes[0]);
  nodes[2]->SetParent(nodes[1]);
  nodes[3]->SetParent(nodes[2]);
  nodes[4]->SetParent(nodes[0]);
  auto anyVector = [] {
    return Vector3(Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f));
  };
  for (int step = 0; step < 400; ++step) {
    Transform& t = *nodes[static_cast<std::size_t>(Random::Range(0, 6))];
    switch (Random::Range(0, 7)) {
      case 0:
        t.SetLocalPosition(anyVector());
        break;
      case 1:
        t.SetLocalEulerAngles(anyVector() * 60.f);
        break;
      case 2:
        // Keeps each axis at 0.5 or more. A zero scale could not be undone when a world position
        // is turned into a local one.
        t.SetLocalScale(glm::abs(anyVector()) + Vector3(0.5f));
        break;
      case 3:
        t.SetPosition(anyVector());
        break;
      case 4:
        t.SetRotation(math::Euler(anyVector() * 60.f));
        break;
      case 5: {
        Transform& p = *nodes[static_cast<std::size_t>(Random::Range(0, 6))];
        // Skipped when p lies below t, as that would close a loop. The random flag mixes keeping
        // the world pose with keeping the local one.
        if (!p.IsChildOf(t)) t.SetParent(&p, Random::Range(0, 2) == 0);
        break;
      }
      case 6:
        t.SetParent(nullptr, Random::Range(0, 2) == 0);
        break;
    }
    // Read only now and then, so changes pile up on transforms nobody looked at.
    if (step % 3 != 0) continue;
    for (const Transform* n : nodes) {
      const Matrix4 expected = WorldFromScratch(*n);
      const Matrix4 cached = n->localToWorldMatrix();
      for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
          ASSERT_NEAR(cached[c][r], expected[c][r], 1e-3f) << "step " << step;
      }
      // glm stores matrices by column, so column 3 holds the translation.
      ExpectNear(n->position(), Vector3(expected[3]), 1e-3f);
      ExpectNear(n->forward(), RotationFromScratch(*n) * math::Forward(), 1e-3f);
    }
  }
}

TEST(Transform, LineageMovesOnForAReparentedTransformAndEverythingBelowItOnly) {
  testing::TestWorld tw;
  Transform& a = GameObject::Create("a").transform();
  Transform& b = GameObject::Create("b").transform();
  Transform& c = GameObject::Create("c").transform();
  Transform& d = GameObject::Create("d").transform();
  b.SetParent(&a);
  c.SetParent(&b);
  auto lineages = [&] {
    return std::vector<std::uint64_t>{a.lineageVersion(), b.lineageVersion(), c.lineageVersion(),
                                      d.lineageVersion()};
  };
  const std::vector<std::uint64_t> before = lineages();
  a.SetLocalPosition({1, 2, 3});
  b.SetLocalEulerAngles({0, 90, 0});
  // Setting the same parent again must not count as a change, although it goes through the same
  // call as a real one.
  c.SetParent(&b);  // already its parent: nothing changes
  EXPECT_EQ(lineages(), before) << "moving and turning keep every lineage";

  // c's own parent stays b, yet its chain of ancestors now ends in d instead of a, so its version
  // must move as well. Neither a nor d gains a new ancestor.
  b.SetParent(&d);
  const std::vector<std::uint64_t> after = lineages();
  EXPECT_EQ(after[0], before[0]) << "the old parent";
  EXPECT_NE(after[1], before[1]) << "the reparented transform";
  EXPECT_NE(after[2], before[2]) << "its child, whose parent stayed";
  EXPECT_EQ(after[3], before[3]) << "the new parent";

  // The chain is the same as at the start, but the versions must be new, so an equal version
  // proves that nothing was reparented in between.
  b.SetParent(&a);
  EXPECT_NE(c.lineageVersion(), after[2]) << "going back is a change too, never an old value";
  EXPECT_NE(c.lineageVersion(), before[2]);
}

}  // namespace
}  // namespace engine
