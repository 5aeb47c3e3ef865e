#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/checks_log_only.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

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
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                        Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}) {
    t.SetEulerAngles(c.euler);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.right(), c.right);
    ExpectNear(t.up(), c.up);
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
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});

  child.SetPosition({0, 5, 0});
  ExpectNear(child.position(), {0, 5, 0});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {0, 5, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  EXPECT_EQ(parent.childCount(), 0);

  child.SetParent(&parent, true);
  ExpectNear(child.position(), {0, 5, 0});
  {
    testing::ChecksLogOnly misuse;
    parent.SetParent(&child);  // a cycle is refused
  }
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Transform, RotateAroundAndLookAt) {
  testing::TestWorld tw;
  Transform& t = GameObject::Create("t").transform();
  t.SetPosition({1, 0, 0});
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
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(root.GetChild(0)->gameObject().name, "B");
  EXPECT_EQ(root.GetChild(2)->gameObject().name, "A");
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
  kids[2]->SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0)->gameObject().name, "C");
  EXPECT_EQ(root.Find("B/Button"), &deep);
  EXPECT_EQ(root.Find("B/Nope"), nullptr);
  EXPECT_EQ(root.GetChild(7), nullptr);
}

}  // namespace
}  // namespace engine
