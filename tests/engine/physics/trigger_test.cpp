/*
 * Flies arrows into character capsules and checks which objects hear a trigger enter, how often
 * and with which partner. A test builds its objects through the fixture, advances simulated time
 * or single physics steps, then reads the names each object's log collected. The table-driven
 * tests reuse one world, so each case destroys its objects and runs a frame before the next case
 * creates objects of the same names. Later tests change the world from inside callbacks, shoot an
 * arrow with its own behaviour and unload a whole scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsTest;

// An arrow 10 m in front of a character, flying at it along z at 20 m/s without gravity.
constexpr Vector3 kArrowStart{0, 1, 0};
// At this speed the arrow reaches the character at z = 10 after 0.5 s and z = 30 after 1.5 s,
// which is why the tests below advance 1.5 s and expect z > 25.
constexpr Vector3 kArrowVelocity{0, 0, 20};
// The character's transform ends up 1 m above this point, so an arrow at y = 1 flies straight at
// it.
constexpr Vector3 kCharacterFeet{0, 0, 10};

// At least one side is a trigger in each case, so the pair must report an enter without any
// physical response, whether or not the character has a body.
TEST_F(TriggerTest, ArrowFlyingThroughACharacterRaisesOneEnterOnEachSide) {
  struct Case {
    const char* name;
    bool arrowIsTrigger;
    bool capsuleIsTrigger;
    bool characterHasKinematicBody;
  };
  const Case cases[] = {
      {"trigger arrow, static trigger capsule", true, true, false},
      {"trigger arrow, static solid capsule", true, false, false},
      {"trigger arrow, kinematic trigger capsule", true, true, true},
      {"trigger arrow, kinematic solid capsule", true, false, true},
      {"solid arrow, static trigger capsule", false, true, false},
      {"solid arrow, kinematic trigger capsule", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& character = MakeCharacter("character", kCharacterFeet, c.capsuleIsTrigger);
    if (c.characterHasKinematicBody) character.AddComponent<Rigidbody>()->isKinematic = true;
    GameObject& arrow = MakeArrow("arrow", kArrowStart, kArrowVelocity, c.arrowIsTrigger);
    tw.Advance(1.5);
    // A blocked arrow would stay near z = 10, while free flight ends at about z = 30.
    EXPECT_GT(arrow.transform().position().z, 25) << "the arrow flew on through";
    EXPECT_EQ(LogOf(arrow).entered, Names({"character"}));
    EXPECT_EQ(LogOf(character).entered, Names({"arrow"}));
    // Exact equality: the hit must not push the character at all, kinematic or not.
    EXPECT_EQ(character.transform().position(), kCharacterFeet + Vector3(0, 1, 0));
    Destroy(arrow);
    Destroy(character);
    tw.Frames(1);
  }
}

// Counts how often contact begins, not how long it lasts: staying inside adds nothing, and leaving
// and entering again adds one on both sides.
TEST_F(TriggerTest, EnterIsRaisedOncePerContactBegin) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody& arrow)> fly;  // runs from the launch on
    int enters;
  };
  const Case cases[] = {
      {"passes through once", [this](Rigidbody&) { tw.Advance(1.5); }, 1},
      {"stops inside and stays",
       [this](Rigidbody& arrow) {
         // Stops the arrow just past the character's centre, still inside the capsule; the 2 s
         // that follow must not raise a second enter.
         tw.RunUntil([&] { return arrow.transform().position().z > 10; });
         arrow.SetVelocity({0, 0, 0});
         tw.Advance(2.0);
       },
       1},
      {"passes through and comes back",
       [this](Rigidbody& arrow) {
         // After 1 s the arrow is at z = 20, clear of the capsule; reversed, it is back near z = 0
         // one second later and has crossed z = 10 twice.
         tw.Advance(1.0);
         arrow.SetVelocity(-kArrowVelocity);
         tw.Advance(1.0);
       },
       2},
      {"teleported back before it and flies through again",
       [this](Rigidbody& arrow) {
         tw.Advance(1.0);
         // The body keeps its velocity through the teleport, so the second flight needs no new
         // launch.
         arrow.transform().SetPosition(kArrowStart);
         tw.Advance(1.0);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& character = MakeCharacter("character", kCharacterFeet);
    GameObject& arrow = MakeArrow("arrow", kArrowStart, kArrowVelocity);
    c.fly(*arrow.GetComponent<Rigidbody>());
    EXPECT_EQ(LogOf(arrow).entered.size(), static_cast<std::size_t>(c.enters));
    EXPECT_EQ(LogOf(character).entered.size(), static_cast<std::size_t>(c.enters));
    Destroy(arrow);
    Destroy(character);
    tw.Frames(1);
  }
}

// Covers the ways to take a collider out of play before contact: the component itself, its object,
// or an ancestor of its object.
TEST_F(TriggerTest, SwitchedOffCollidersRaiseNothing) {
  struct Case {
    const char* name;
    std::function<void(GameObject& arrow, GameObject& character)> switchOff;
  };
  const Case cases[] = {
      {"capsule component disabled",
       [](GameObject&, GameObject& ch) { ch.GetComponent<CapsuleCollider>()->SetEnabled(false); }},
      {"character object inactive", [](GameObject&, GameObject& ch) { ch.SetActive(false); }},
      {"arrow box disabled",
       [](GameObject& a, GameObject&) { a.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"character's parent inactive",
       [](GameObject&, GameObject& ch) {
         // The character's own active flag stays untouched here; only the inactive parent silences
         // it.
         GameObject& parent = ch.world().CreateObject("crowd");
         ch.transform().SetParent(&parent.transform());
         parent.SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& character = MakeCharacter("character", kCharacterFeet);
    GameObject& arrow = MakeArrow("arrow", kArrowStart, kArrowVelocity);
    c.switchOff(arrow, character);
    tw.Advance(1.5);
    // Proves the arrow really passed the character, so that the empty logs below mean silence and
    // not a missed flight.
    EXPECT_GT(arrow.transform().position().z, 25);
    EXPECT_TRUE(LogOf(arrow).entered.empty());
    EXPECT_TRUE(LogOf(character).entered.empty());
    // Destroying from the root also removes the "crowd" parent of the last case; for an object
    // without a parent, the root is the object itself.
    Destroy(arrow.transform().root().gameObject());
    Destroy(character.transform().root().gameObject());
    tw.Frames(1);
  }
}

// Switching an object off must make the physics forget its contacts, so that switching it on
// counts as a new beginning although nothing moved.
TEST_F(TriggerTest, ASwitchedOnColliderRaisesEnterAgainWhileStillOverlapping) {
  GameObject& character = MakeCharacter("character", kCharacterFeet);
  // The arrow hangs at the character's centre, so they overlap from the first step.
  GameObject& arrow = MakeArrow("arrow", kCharacterFeet + Vector3(0, 1, 0), {0, 0, 0});
  Steps(3);
  ASSERT_EQ(LogOf(arrow).entered.size(), 1u);
  character.SetActive(false);
  Steps(3);
  character.SetActive(true);
  Steps(3);
  EXPECT_EQ(LogOf(arrow).entered.size(), 2u);
  EXPECT_EQ(LogOf(character).entered.size(), 2u);
}

TEST_F(TriggerTest, AColliderMovedToAnIgnoredLayerStopsTouchingUntilItComesBack) {
  constexpr int kGhostLayer = 10;
  // The test relies on the arrow being on layer 0, the other half of the ignored pair.
  Physics::IgnoreLayerCollision(0, kGhostLayer);
  GameObject& character = MakeCharacter("character", kCharacterFeet);
  GameObject& arrow = MakeArrow("arrow", kCharacterFeet + Vector3(0, 1, 0), {0, 0, 0});
  Steps(3);
  ASSERT_EQ(LogOf(character).entered.size(), 1u);
  // The layer changes while the two already touch, so the contact has to be filtered again on
  // later steps, not just when it begins.
  character.layer = kGhostLayer;
  Steps(3);
  // Leaving through the layer raises no enter; the count only grows once the old layer is
  // restored.
  EXPECT_EQ(LogOf(character).entered.size(), 1u);
  character.layer = kCharacterLayer;
  Steps(3);
  EXPECT_EQ(LogOf(character).entered.size(), 2u);
  EXPECT_EQ(LogOf(arrow).entered.size(), 2u);
}

TEST_F(TriggerTest, OnlyActiveAndEnabledBehavioursHearTheEnter) {
  GameObject& character = MakeCharacter("character", kCharacterFeet);
  // A second log on the same object, disabled before any step runs; the enabled one that LogOf
  // reads must still hear the arrow.
  auto* switchedOff = character.AddComponent<TriggerLog>();
  switchedOff->SetEnabled(false);
  MakeArrow("arrow", kArrowStart, kArrowVelocity);
  tw.Advance(1.5);
  EXPECT_EQ(LogOf(character).entered, Names({"arrow"}));
  EXPECT_TRUE(switchedOff->entered.empty());
}

// An overlap counts only if at least one collider has a body and the two do not share one. The two
// characters stand 0.2 m apart without bodies, and the arrow hangs 20 m away so that it meets
// neither.
TEST_F(TriggerTest, CollidersWithoutABodyOrOnTheSameBodyNeverTrigger) {
  // Characters standing on the ground, and an arrow whose own colliders overlap.
  MakeGround();
  GameObject& standing = MakeCharacter("standing", {0, 0, 0});
  GameObject& overlapping = MakeCharacter("overlapping", {0.2f, 0, 0});
  GameObject& arrow = MakeArrow("arrow", {20, 5, 0}, {0, 0, 0});
  arrow.AddComponent<SphereCollider>()->radius = 0.3f;
  // The tip has no body of its own and belongs to the arrow's once parented. Its centre lies 0.2 m
  // from the arrow's, inside the 0.3 m sphere, so the two surely overlap.
  GameObject& tip = Make("tip", {20, 5, 0.2f});
  tip.transform().SetParent(&arrow.transform());
  tip.AddComponent<SphereCollider>()->isTrigger = true;
  tip.AddComponent<TriggerLog>();
  tw.Advance(0.5);
  EXPECT_TRUE(LogOf(standing).entered.empty());
  EXPECT_TRUE(LogOf(overlapping).entered.empty());
  EXPECT_TRUE(LogOf(arrow).entered.empty());
  EXPECT_TRUE(LogOf(tip).entered.empty());
}

// One contact is heard on the collider's object and on the object holding its body, while the
// other side is told the collider's object: the arrow logs "hitbox", not "character".
TEST_F(TriggerTest, ACollidersBodyObjectHearsItsChildColliderEnter) {
  // A character whose hit capsule sits on a child of its kinematic root.
  GameObject& root = Make("character", kCharacterFeet, kCharacterLayer);
  root.AddComponent<Rigidbody>()->isKinematic = true;
  root.AddComponent<TriggerLog>();
  GameObject& hitbox = Make("hitbox", kCharacterFeet + Vector3(0, 1, 0), kCharacterLayer);
  hitbox.transform().SetParent(&root.transform());
  hitbox.AddComponent<CapsuleCollider>()->isTrigger = true;
  hitbox.AddComponent<TriggerLog>();
  GameObject& arrow = MakeArrow("arrow", kArrowStart, kArrowVelocity);
  tw.Advance(1.5);
  EXPECT_EQ(LogOf(arrow).entered, Names({"hitbox"}));
  EXPECT_EQ(LogOf(hitbox).entered, Names({"arrow"}));
  EXPECT_EQ(LogOf(root).entered, Names({"arrow"}));
  // The body is found by going up from the hitbox to its parent.
  EXPECT_EQ(hitbox.GetComponent<Collider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());
}

// The character has no body, so its collider must follow a plain transform change for the overlap
// to be noticed.
TEST_F(TriggerTest, MovingAStaticTriggerOntoAnArrowRaisesEnter) {
  // Characters are moved by their transforms; the arrow hangs still.
  GameObject& character = MakeCharacter("character", {0, 0, -10});
  GameObject& arrow = MakeArrow("arrow", kArrowStart, {0, 0, 0});
  Steps(3);
  // Guards the setup: an enter raised before the move would make the checks below meaningless.
  ASSERT_TRUE(LogOf(arrow).entered.empty());
  character.transform().SetPosition(kArrowStart);
  Steps(2);
  EXPECT_EQ(LogOf(arrow).entered, Names({"character"}));
  EXPECT_EQ(LogOf(character).entered, Names({"arrow"}));
}

TEST_F(TriggerTest, CallbacksMayChangeTheWorldSafely) {
  struct World {
    // These references turn false once their object is destroyed, which the checks and the cleanup
    // depend on.
    Ref<GameObject> arrow;
    Ref<GameObject> character;
    std::vector<std::string> order;  // "receiver:other", in call order
  };
  struct Case {
    const char* name;
    // Runs inside the character's first OnTriggerEnter.
    std::function<void(GameObject& self, Collider& other, PhysicsTest& test)> act;
    // Runs after the whole 1.5 s flight, when changes made in the callback have taken effect.
    std::function<void(const World&)> check;
  };
  const Case cases[] = {
      {"destroys the arrow",
       [](GameObject&, Collider& other, PhysicsTest&) { Destroy(other.gameObject()); },
       [](const World& w) { EXPECT_FALSE(w.arrow); }},
      {"destroys itself", [](GameObject& self, Collider&, PhysicsTest&) { Destroy(self); },
       [](const World& w) {
         EXPECT_FALSE(w.character);
         // The arrow must hear its enter even though the character destroyed itself during the
         // same contact.
         EXPECT_EQ(LogOf(*w.arrow).entered, Names({"character"}));
       }},
      {"switches the arrow off",
       [](GameObject&, Collider& other, PhysicsTest&) { other.gameObject().SetActive(false); },
       [](const World& w) {
         // Either side may be called first, so only calls after the character's count:
         // "arrow:character" before "character:arrow" passes, after it fails.
         const auto at = std::find(w.order.begin(), w.order.end(), "character:arrow");
         ASSERT_NE(at, w.order.end());
         EXPECT_EQ(std::find(at, w.order.end(), "arrow:character"), w.order.end())
             << "a switched-off object hears nothing more";
       }},
      {"switches the arrow's box off",
       [](GameObject&, Collider& other, PhysicsTest&) { other.SetEnabled(false); },
       [](const World& w) {
         // Unlike the inactive object above, an object with only its box disabled still hears this
         // enter, and its body flies on.
         EXPECT_EQ(LogOf(*w.arrow).entered, Names({"character"}));
         EXPECT_GT(w.arrow->transform().position().z, 25);
       }},
      {"spawns another arrow inside itself",
       [](GameObject& self, Collider&, PhysicsTest& test) {
         // Beside the flying arrow's path, so the two arrows do not meet.
         test.MakeArrow("spawned", self.transform().position() + Vector3(0.3f, 0, 0), {0, 0, 0});
       },
       [](const World& w) {
         GameObject* spawned = GameObject::Find("spawned");
         ASSERT_NE(spawned, nullptr);
         EXPECT_EQ(LogOf(*spawned).entered, Names({"character"}));
         EXPECT_EQ(LogOf(*w.character).entered, Names({"arrow", "spawned"}));
         // The loop cleans up just the first arrow and the character; left alive, this one would
         // spoil the zero body count.
         Destroy(spawned);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& character = MakeCharacter("character", kCharacterFeet);
    GameObject& arrow = MakeArrow("arrow", kArrowStart, kArrowVelocity);
    w.character = character;
    w.arrow = arrow;
    bool acted = false;
    // Captures the loop's locals by reference, which holds because both objects are gone before
    // the iteration ends.
    LogOf(character).onEnter = [&](Collider& other) {
      w.order.push_back("character:" + other.gameObject().name);
      // Without this guard the spawned arrow's own enter would spawn another, and so on.
      if (acted) return;
      acted = true;
      c.act(*w.character, other, *this);
    };
    LogOf(arrow).onEnter = [&](Collider& other) {
      w.order.push_back("arrow:" + other.gameObject().name);
    };
    tw.Advance(1.5);
    EXPECT_TRUE(acted);
    c.check(w);
    if (w.arrow) Destroy(w.arrow.get());
    if (w.character) Destroy(w.character.get());
    tw.Frames(1);
    // Whatever the callback did, no body or collider may stay registered in the physics.
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 0u);
  }
}

// The game's arrow: nocked as a kinematic child of the bow's rope, released by turning
// dynamic (scaled up, launched along its nose), turned into its flight by a torque each
// physics step, and switching its own box off when it enters a character.
class ShotArrow : public Behaviour {
 public:
  // The test sets both pointers before any frame runs; the methods below use them without a null
  // check.
  Rigidbody* body = nullptr;
  BoxCollider* box = nullptr;
  std::vector<std::string> hits;

  void FixedUpdate() override {
    const Vector3 v = body->velocity();
    const float s = glm::length(v);
    // Avoids dividing by a speed near zero, as while the rope holds the arrow.
    if (s <= 1e-5f) return;
    // The cross product is the turning axis, with the sine of the angle between nose and flight as
    // its length. At 30 m/s and 90 degrees off, the torque is 1 * 30 * 0.05 = 1.5; it fades to 0
    // as the nose lines up.
    body->AddTorque(glm::cross(transform().forward(), v / s) * s * 0.05f);
  }
  void OnTriggerEnter(Collider& other) override {
    if (!other.CompareTag("Character")) return;
    hits.push_back(other.gameObject().name);
    // Runs inside the physics callback and ends further hits; the body is left alone, so the arrow
    // keeps flying.
    box->SetEnabled(false);
  }
};

TEST_F(TriggerTest, AnArrowShotFromTheBowHitsTheCharacterOnce) {
  GameObject& character = MakeCharacter("character", {0, 0, 12});
  character.tag = "Character";
  GameObject& rope = Make("rope", {0, 1.5f, 0});
  GameObject& arrowObject = Make("arrow", {0, 0, 0});
  auto* arrow = arrowObject.AddComponent<ShotArrow>();
  arrow->body = arrowObject.AddComponent<Rigidbody>();
  arrow->body->mass = 0.1f;
  arrow->box = arrowObject.AddComponent<BoxCollider>();
  // Tiny until release: scaled by 70, the box measures about 0.105 x 0.105 x 0.84 m.
  arrow->box->size = {0.0015f, 0.0015f, 0.012f};
  arrow->box->isTrigger = true;

  arrowObject.transform().SetParent(&rope.transform(), false);
  arrowObject.transform().SetLocalPosition({0, 0, 0});
  arrow->body->isKinematic = true;
  arrowObject.transform().LookAt(Vector3(0, 2, 12));
  // Moves just the rope; the kinematic arrow must come along, which the assertion below checks.
  rope.transform().SetPosition({0, 1.5f, 0.5f});
  tw.Advance(0.5);
  ASSERT_EQ(arrowObject.transform().position(), Vector3(0, 1.5f, 0.5f)) << "held by the rope";

  arrowObject.transform().SetParent(nullptr);
  arrowObject.transform().SetLocalScale(Vector3(70));
  arrow->body->isKinematic = false;
  // The forward direction has length 1, so this is 30 m/s: the 11.5 m to the character take about
  // 0.4 s, and 1 s ends near z = 30.
  arrow->body->SetVelocity(arrowObject.transform().forward() * 30.f);
  tw.Advance(1.0);

  EXPECT_EQ(arrow->hits, Names({"character"}));
  EXPECT_EQ(LogOf(character).entered, Names({"arrow"}));
  EXPECT_FALSE(arrow->box->isActiveAndEnabled());
  EXPECT_GT(arrowObject.transform().position().z, 25) << "the arrow flies on";
  const Vector3 v = arrow->body->velocity();
  // Both vectors have length 1, so 0.99 allows the nose to be about 8 degrees off the flight.
  EXPECT_GT(glm::dot(arrowObject.transform().forward(), glm::normalize(v)), 0.99f)
      << "the nose follows the flight";
}

// The first enter unloads the scene that holds the character, the arrows and the collider being
// reported.
TEST_F(TriggerTest, UnloadingTheSceneFromACallbackIsSafe) {
  Scene& level = tw.world().CreateScene("Level");
  GameObject& character = MakeCharacter("character", kCharacterFeet, true, &level);
  // Five arrows side by side, 0.05 m apart, arrive together, so more enters are due when the first
  // callback destroys everything.
  for (int i = 0; i < 5; ++i) {
    MakeArrow("arrow", kArrowStart + Vector3(0.05f * static_cast<float>(i), 0, 0), kArrowVelocity,
              true, &level);
  }
  tw.world().ActivateScene(level);
  int calls = 0;
  LogOf(character).onEnter = [&](Collider&) {
    ++calls;
    tw.world().UnloadScene(level);
  };
  tw.Advance(1.5);
  // The remaining enters must be dropped rather than delivered to destroyed objects.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(physics().bodyCount(), 0u);
  EXPECT_EQ(physics().colliderCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
