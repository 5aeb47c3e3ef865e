/*
 * Builds an arrow from JSON text, clones it and flies both into the same trigger. The builder
 * works in stages: objects first, then field values, then the end of construction, after which the
 * arrow can be used and cloned. The log on the target shows through its names and their order that
 * original and copy are separate bodies.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/object_builder.h"
#include "engine/physics/physics_registration.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, AnArrowDescribedInAFileFliesAndItsCopyHitsTheSameTrigger) {
  RegisterEngineComponents();
  RegisterPhysicsComponents();
  const Json arrow = Json::parse(R"({"name": "Arrow", "transform": {"localPosition": [0, 1, 0]},
    "components": [
      {"type": "Rigidbody", "fields": {"mass": 0.1, "useGravity": false, "isKinematic": false}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.8]}}]})");
  ObjectBuilder builder(tw.world(), *tw.world().activeScene(), "arrow", true);
  GameObject* a = builder.Build(arrow, nullptr);
  builder.ApplyFields();
  tw.world().FinishConstruction(*a);
  ASSERT_NE(a->GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(a->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_EQ(a->GetComponent<BoxCollider>()->size, Vector3(0.1f, 0.1f, 0.8f));

  GameObject& target = Make("Target", {0, 1, 3});
  target.AddComponent<CapsuleCollider>();
  auto* log = target.AddComponent<TriggerLog>();
  GameObject* copy = Instantiate(*a);
  ASSERT_NE(copy, nullptr);
  copy->transform().SetPosition({0, 1, -3});
  copy->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
  a->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
  tw.Advance(0.5);
  // The arrow's tip is 0.4 ahead of its centre and the capsule starts at z = 2.5, so contact comes
  // at z = 2.1: after 0.21 s for the original, 0.51 s for the copy starting at -3.
  EXPECT_EQ(log->entered, Names({"Arrow"})) << "the original reaches the target first";
  EXPECT_FALSE(copy->GetComponent<Rigidbody>()->useGravity) << "the copy keeps its fields";
  tw.Advance(0.4);
  EXPECT_EQ(log->entered, Names({"Arrow", "Arrow(Clone)"}));
}

}  // namespace
}  // namespace engine::testing
