/*
 * Checks that the physics system follows its objects when scenes, worlds, bodies, colliders or
 * parents go away or change. Bodies and colliders are counted separately, because a collider
 * without a body is still in the simulation as a static one. Destroying an object or component
 * takes effect at the end of the frame, so these tests run time on before looking at the result,
 * either by raycast or by position.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using LifetimeTest = PhysicsTest;

TEST_F(LifetimeTest, UnloadingASceneWithManyBodiesLeavesThePhysicsEmpty) {
  MakeGround();
  Scene& level = tw.world().CreateScene("Level");
  for (int i = 0; i < 100; ++i) {
    const float x = static_cast<float>(i % 10) * 2;
    const float z = static_cast<float>(i / 10) * 2;
    // Arrows bring a body and a collider each, characters only a collider. Triggers and solid
    // shapes are mixed so that both kinds are present at the unload.
    MakeArrow("arrow", {x, 3, z}, {0, 0, 5}, i % 2 == 0, &level);
    MakeCharacter("character", {x, 0, z + 1}, i % 3 == 0, &level);
  }
  tw.world().ActivateScene(level);
  tw.Advance(0.5);
  ASSERT_EQ(physics().bodyCount(), 100u);
  // 100 arrows, 100 characters and the ground, which was made outside the level.
  ASSERT_EQ(physics().colliderCount(), 201u);
  tw.world().UnloadScene(level);
  // Read with no step in between, so the unload itself must remove the bodies.
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().colliderCount(), 1u);
  tw.Advance(0.2);
  RaycastHit hit;
  // Stepping and casting afterwards shows that the simulation still works and finds nothing but
  // the ground.
  ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "ground");
}

TEST_F(LifetimeTest, DestroyingAWorldWithLiveBodiesFreesEverything) {
  const std::size_t before = Object::LiveCount();
  {
    TestWorld inner;
    for (int i = 0; i < 20; ++i) {
      GameObject& g = inner.world().CreateObject("body");
      g.transform().SetPosition({static_cast<float>(i) * 0.5f, 0, 0});
      g.AddComponent<Rigidbody>();
      // Alternates triggers and solid shapes; the child's box has no body of its own and hangs
      // below one that has.
      g.AddComponent<SphereCollider>()->isTrigger = i % 2 == 0;
      GameObject& child = inner.world().CreateObject("child");
      child.transform().SetParent(&g.transform(), false);
      child.AddComponent<BoxCollider>();
    }
    inner.Advance(0.3);
    EXPECT_EQ(inner.world().GetSystem<PhysicsSystem>().bodyCount(), 20u);
  }
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifetimeTest, ABodyLosingAColliderKeepsMovingOnTheRest) {
  MakeGround();
  GameObject& body = Make("body", {0, 3, 0});
  // Keeps the body upright; otherwise it could topple off the foot.
  body.AddComponent<Rigidbody>()->freezeRotation = true;
  GameObject& foot = Make("foot", {0, 2, 0});
  foot.transform().SetParent(&body.transform());
  foot.AddComponent<SphereCollider>();
  body.AddComponent<SphereCollider>();
  tw.Advance(2.0);
  // The foot's centre sits 1 below the body's, and a ball of radius 0.5 rests with its centre at
  // 0.5, so the body is at 1.5.
  ASSERT_NEAR(body.transform().position().y, 1.5f, 0.03f) << "resting on the foot";
  Destroy(foot);
  tw.Advance(2.0);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f) << "resting on its own ball";
}

TEST_F(LifetimeTest, RemovingTheBodyMakesItsCollidersStatic) {
  GameObject& g = Make("box", {0, 5, 0});
  g.AddComponent<BoxCollider>();
  auto* body = g.AddComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity({0, 0, 1});
  Steps(5);
  Destroy(body);
  // Lets the destroy take effect first, so that the position read next is final.
  tw.Frames(1);
  const Vector3 stopped = g.transform().position();
  Steps(10);
  // Exact equality: a leftover body would have gone on at 1 m/s, about 0.2 m in ten steps.
  EXPECT_EQ(g.transform().position(), stopped);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(stopped + Vector3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(g.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

}  // namespace
TEST_F(LifetimeTest, AColliderJoinsAndLeavesTheBodyItsGrandparentIsMovedUnder) {
  GameObject& body = Make("body", {0, 5, 0});
  // Kinematic, so gravity does not move the body and the ray positions below stay valid.
  body.AddComponent<Rigidbody>()->isKinematic = true;
  body.AddComponent<SphereCollider>();
  GameObject& arm = Make("arm", {10, 5, 0});
  GameObject& hand = Make("hand", {10, 5, 0});
  GameObject& finger = Make("finger", {10, 5, 0});
  hand.transform().SetParent(&arm.transform());
  finger.transform().SetParent(&hand.transform());
  auto* box = finger.AddComponent<BoxCollider>();
  Steps(2);
  ASSERT_EQ(box->attachedRigidbody(), nullptr);

  // Only the arm gets a new parent; the finger's own parent stays the hand.
  arm.transform().SetParent(&body.transform());
  Steps(2);
  EXPECT_EQ(box->attachedRigidbody(), body.GetComponent<Rigidbody>());
  RaycastHit hit;
  // SetParent left the finger at x = 10, so the box is hit where it was before and only its body
  // has changed.
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());

  arm.transform().SetParent(nullptr);
  Steps(2);
  // Attachment must be worked out again from the whole chain of ancestors, although the finger's
  // direct parent has not changed at any time.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace engine::testing
