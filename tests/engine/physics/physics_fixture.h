// Shared pieces of the physics tests: a test world with the game's layer names, makers for
// the objects the game uses (ground, arrows, characters) and a behaviour that records
// OnTriggerEnter calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace engine::testing {

// Records the names of the objects whose colliders this object's colliders started touching.
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> entered;
  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    entered.push_back(other.gameObject().name);
    if (onEnter) onEnter(other);
  }
};

inline std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

class PhysicsTest : public ::testing::Test {
 public:
  static constexpr int kGroundLayer = 8;
  static constexpr int kCharacterLayer = 9;

  PhysicsTest() {
    LayerMask::SetLayerName(kGroundLayer, "Ground");
    LayerMask::SetLayerName(kCharacterLayer, "Character");
  }
  ~PhysicsTest() override { LayerMask::ResetLayerNames(); }

  PhysicsSystem& physics() { return tw.world().GetSystem<PhysicsSystem>(); }

  GameObject& Make(std::string_view name, const Vector3& position, int layer = 0,
                   Scene* scene = nullptr) {
    GameObject& g = tw.world().CreateObject(name, scene);
    g.transform().SetPosition(position);
    g.layer = layer;
    return g;
  }

  // A static box 100 m wide whose top face is at y = 0.
  GameObject& MakeGround() {
    GameObject& g = Make("ground", {0, -0.5f, 0}, kGroundLayer);
    g.AddComponent<BoxCollider>()->size = {100, 1, 100};
    return g;
  }

  // The arrow prefab: a body with a thin box along z (a trigger unless `trigger` is false),
  // flying without gravity at `velocity`.
  GameObject& MakeArrow(std::string_view name, const Vector3& position, const Vector3& velocity,
                        bool trigger = true, Scene* scene = nullptr) {
    GameObject& g = Make(name, position, 0, scene);
    auto* body = g.AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* box = g.AddComponent<BoxCollider>();
    box->size = {0.1f, 0.1f, 0.6f};
    box->isTrigger = trigger;
    g.AddComponent<TriggerLog>();
    body->SetVelocity(velocity);
    return g;
  }

  // A character's capsule (2 m tall, radius 0.5, standing on y = 0), static unless given a
  // body by the caller.
  GameObject& MakeCharacter(std::string_view name, const Vector3& feet, bool trigger = true,
                            Scene* scene = nullptr) {
    GameObject& g = Make(name, feet + Vector3(0, 1, 0), kCharacterLayer, scene);
    g.AddComponent<CapsuleCollider>()->isTrigger = trigger;
    g.AddComponent<TriggerLog>();
    return g;
  }

  static TriggerLog& LogOf(GameObject& g) { return *g.GetComponent<TriggerLog>(); }

  // Ticks frames until `count` more fixed steps (0.02 s each) have run.
  void Steps(int count) {
    const double target = Time::fixedTime() + count * Time::fixedDeltaTime() - 1e-6;
    tw.RunUntil([&] { return Time::fixedTime() >= target; }, count * 0.05 + 1);
  }

  TestWorld tw;
};

}  // namespace engine::testing
