/*
 * Checks how bodies move: free flight, forces and torques, drag, kinematic and teleported bodies,
 * and coming to rest on the ground. Expected values come from the formulas of mechanics and a
 * fixed step of 0.02 s, so a change to the integrator shows up as a number that is off. Many tests
 * loop over a table of cases in one world. Each such case destroys its object and runs a frame, so
 * that leftovers cannot collide with the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
  // Compares the distance between the points, not each axis on its own; on failure both vectors
  // are printed.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Returns the same object, so that it can wrap a call to Make.
GameObject& AddBall(GameObject& g, float radius = 0.1f) {
  g.AddComponent<SphereCollider>()->radius = radius;
  return g;
}

TEST_F(RigidbodyTest, LaunchedBodyFollowsTheBallisticPath) {
  struct Case {
    const char* name;
    Vector3 velocity;
    Vector3 gravity;
    float mass;
  };
  const Case cases[] = {
      {"dropped from rest", {0, 0, 0}, {0, -9.81f, 0}, 1},
      {"lobbed", {3, 8, -2}, {0, -9.81f, 0}, 1},
      {"light fast arrow", {0, 4, 40}, {0, -9.81f, 0}, 0.05f},
      {"moon gravity", {1, 2, 0}, {0, -1.62f, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gravity belongs to the system and stays set, so every case writes its own.
    physics().SetGravity(c.gravity);
    const Vector3 start(0, 100, 0);
    GameObject& ball = AddBall(Make("ball", start));
    auto* body = ball.AddComponent<Rigidbody>();
    body->mass = c.mass;
    body->SetVelocity(c.velocity);

    const double t0 = Time::fixedTime();
    tw.Advance(1.0);
    const float t = static_cast<float>(Time::fixedTime() - t0);
    // Advance runs whole steps, so the simulated time may differ from one second by a step of 0.02
    // s. The formulas below use the time actually simulated.
    ASSERT_NEAR(t, 1.0f, 0.021f);
    // The tolerance demands the exact parabola. Updating the velocity first and then moving by it
    // would be off by half a step's worth, 0.5 * 9.81 * 1 * 0.02, about 0.1 m. Mass does not
    // appear in the formula, so light and heavy bodies must fall alike.
    EXPECT_TRUE(Near(ball.transform().position(), start + c.velocity * t + 0.5f * c.gravity * t * t,
                     2e-3f));
    EXPECT_TRUE(Near(body->velocity(), c.velocity + c.gravity * t, 2e-3f));
    Destroy(ball);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, KinematicBodyStaysPut) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> push;
  };
  const Case cases[] = {
      {"under gravity only", [](Rigidbody&) {}},
      {"given a velocity",
       [](Rigidbody& b) {
         b.SetVelocity({5, 5, 5});
       }},
      {"given an impulse",
       [](Rigidbody& b) {
         b.AddForce({0, 50, 0}, ForceMode::Impulse);
       }},
      {"given a torque",
       [](Rigidbody& b) {
         b.AddTorque({0, 50, 0}, ForceMode::Impulse);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = AddBall(Make("kinematic", {1, 2, 3}));
    g.transform().SetEulerAngles({0, 30, 0});
    const Quaternion rotation = g.transform().rotation();
    auto* body = g.AddComponent<Rigidbody>();
    body->isKinematic = true;
    // The push comes after the body has been made kinematic, so it has to be ignored rather than
    // stored up.
    c.push(*body);
    tw.Advance(1.0);
    EXPECT_EQ(g.transform().position(), Vector3(1, 2, 3));
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::abs(glm::dot(g.transform().rotation(), rotation)), 1 - 1e-6f);
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, ReleasingAKinematicBodyAppliesTheLaunchInTheSameCall) {
  // The bow's release: the nocked arrow stops being kinematic and is launched at once.
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> launch;
  };
  // Each launch is chosen to end at 10 m/s: the impulse is divided by the mass, 20 / 2, while the
  // velocity change is not.
  const Case cases[] = {
      {"velocity",
       [](Rigidbody& b) {
         b.SetVelocity({0, 0, 10});
       }},
      {"impulse",
       [](Rigidbody& b) {
         b.AddForce({0, 0, 20}, ForceMode::Impulse);
       }},
      {"velocity change",
       [](Rigidbody& b) {
         b.AddForce({0, 0, 10}, ForceMode::VelocityChange);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = AddBall(Make("arrow", {0, 50, 0}));
    auto* body = g.AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->isKinematic = true;
    // Runs some steps as a kinematic body first, so that the release changes a body the simulation
    // already knows.
    tw.Advance(0.1);
    body->isKinematic = false;
    c.launch(*body);
    // Read before any step: the launch must not be lost because the switch to dynamic has yet to
    // reach the simulation.
    EXPECT_TRUE(Near(body->velocity(), {0, 0, 10}, 1e-4f));
    Steps(10);
    // Ten steps of 0.02 s at 10 m/s make 2 m.
    EXPECT_TRUE(Near(g.transform().position(), {0, 50, 2}, 1e-3f));
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
  // Mass 2 kg, no gravity; a step is 0.02 s.
  struct Case {
    ForceMode mode;
    float atOnce;        // velocity right after the call
    float afterOneStep;  // and after the next physics step (and every later one)
  };
  // With a push of 10, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 0.2, both only when a step
  // runs. Impulse gives 10 / 2 = 5 and VelocityChange 10, both at once.
  const Case cases[] = {
      {ForceMode::Force, 0, 10.f / 2 * 0.02f},
      {ForceMode::Acceleration, 0, 10.f * 0.02f},
      {ForceMode::Impulse, 10.f / 2, 10.f / 2},
      {ForceMode::VelocityChange, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& g = AddBall(Make("body", {0, 0, 0}));
    auto* body = g.AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterOneStep, 1e-5f);
    Steps(3);
    // Three more steps would add to the speed if the force were not cleared after its first step.
    EXPECT_NEAR(body->velocity().x, c.afterOneStep, 1e-5f) << "a force lasts one step only";
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, TorqueModesChangeAngularVelocityByTheirRule) {
  // A 2 kg ball of radius 0.5 m: inertia 0.4 * m * r^2 = 0.2 kg m^2.
  struct Case {
    ForceMode mode;
    float atOnce;
    float afterOneStep;
  };
  // With a torque of 1, Force gives 1 / 0.2 * 0.02 = 0.1 and Acceleration 0.02 after the step;
  // Impulse gives 1 / 0.2 = 5 and VelocityChange 1 at once.
  const Case cases[] = {
      {ForceMode::Force, 0, 1.f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 0, 1.f * 0.02f},
      {ForceMode::Impulse, 1.f / 0.2f, 1.f / 0.2f},
      {ForceMode::VelocityChange, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The radius matters here, since the inertia used in the table is worked out from it.
    GameObject& g = AddBall(Make("ball", {0, 0, 0}), 0.5f);
    auto* body = g.AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    // Without this, angular drag could eat into the speed during the step.
    body->angularDrag = 0;
    body->AddTorque({0, 1, 0}, c.mode);
    EXPECT_NEAR(body->angularVelocity().y, c.atOnce, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity().y, c.afterOneStep, 1e-4f);
    // The whole vector is compared, so that no spin leaks into x or z.
    EXPECT_NEAR(glm::length(body->angularVelocity() - Vector3(0, c.afterOneStep, 0)), 0, 1e-4f);
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, TorqueTurnsTheBodyAndItsTransform) {
  GameObject& g = Make("arrow", {0, 0, 0});
  g.AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.6f};
  auto* body = g.AddComponent<Rigidbody>();
  body->useGravity = false;
  body->angularDrag = 0;
  body->AddTorque({0, 0.5f, 0}, ForceMode::VelocityChange);
  tw.Advance(1.0);
  // Half a radian per second about y for a second.
  EXPECT_NEAR(math::Angle(g.transform().rotation(), Quaternion(1, 0, 0, 0)), 0.5f * math::kRad2Deg,
              1.5f);
  // Fixes the sense of the turn, which the angle alone does not: forward swings from z towards
  // positive x, and sin(0.5) is about 0.48.
  EXPECT_GT(g.transform().forward().x, 0.4f);
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAndFrozenRotationStaysStill) {
  GameObject& spinner = AddBall(Make("spinner", {0, 0, 0}), 0.5f);
  auto* spin = spinner.AddComponent<Rigidbody>();
  spin->useGravity = false;
  spin->angularDrag = 0;
  // Asks for 100 rad/s, which has to end up at the body's own limit.
  spin->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
  GameObject& frozen = AddBall(Make("frozen", {5, 0, 0}), 0.5f);
  auto* still = frozen.AddComponent<Rigidbody>();
  still->useGravity = false;
  still->freezeRotation = true;
  still->AddTorque({0, 100, 0}, ForceMode::Impulse);
  Steps(2);
  EXPECT_NEAR(glm::length(spin->angularVelocity()), spin->maxAngularVelocity, 1e-3f);
  EXPECT_EQ(still->angularVelocity(), Vector3(0));
  // A w of 1 or -1 means no rotation at all.
  EXPECT_GT(std::abs(frozen.transform().rotation().w), 1 - 1e-6f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyEachStep) {
  struct Case {
    float drag;
    float speedAfterOneSecond;
  };
  // Each step multiplies the speed by 1 - drag * 0.02. Drag 1 gives 0.98 fifty times over, leaving
  // about 3.64 of 10. Drag 100 would give a factor of -1 and make the body swing back and forth,
  // so the factor has to stop at 0.
  const Case cases[] = {{0, 10}, {1, 10 * std::pow(0.98f, 50.f)}, {100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    GameObject& g = AddBall(Make("body", {0, 0, 0}));
    auto* body = g.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->drag = c.drag;
    body->SetVelocity({10, 0, 0});
    Steps(50);
    EXPECT_NEAR(body->velocity().x, c.speedAfterOneSecond, 1e-3f);
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  GameObject& g = AddBall(Make("body", {0, 0, 0}));
  auto* body = g.AddComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity({1, 0, 0});
  Steps(5);
  g.transform().SetPosition({0, 20, 0});
  Steps(5);
  // The move discards the 0.1 m covered before it. Only the five steps after it count, so x is 0.1
  // and not 0.2.
  EXPECT_TRUE(Near(g.transform().position(), {0.1f, 20, 0}, 1e-4f));
  EXPECT_TRUE(Near(body->velocity(), {1, 0, 0}, 1e-4f));
}

TEST_F(RigidbodyTest, DroppedBodiesComeToRestOnTheGround) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;  // adds the body and its colliders
    float restHeight;                        // of the object's origin
  };
  // The rest height is how far the lowest collider reaches below the object's origin. The box
  // moved down by 1 reaches 1 + 0.5 = 1.5, and the child ball at -0.5 reaches 0.5 + 0.5 = 1.
  const Case cases[] = {
      {"box",
       [](GameObject& g) {
         g.AddComponent<Rigidbody>();
         g.AddComponent<BoxCollider>();
       },
       0.5f},
      {"collider added before the body",
       [](GameObject& g) {
         // Here the collider exists before there is a body and has to be taken over by it, not
         // stay static in mid-air.
         g.AddComponent<BoxCollider>();
         g.AddComponent<Rigidbody>();
       },
       0.5f},
      {"ball",
       [](GameObject& g) {
         g.AddComponent<Rigidbody>();
         g.AddComponent<SphereCollider>();
       },
       0.5f},
      {"upright capsule",
       [](GameObject& g) {
         // An upright capsule balances on its round end and could tip over, which would lower its
         // origin.
         g.AddComponent<Rigidbody>()->freezeRotation = true;
         g.AddComponent<CapsuleCollider>();
       },
       1.f},
      {"ball scaled by 2",
       [](GameObject& g) {
         // The radius doubles to 1 with the scale.
         g.transform().SetLocalScale({2, 2, 2});
         g.AddComponent<Rigidbody>();
         g.AddComponent<SphereCollider>();
       },
       1.f},
      {"box with an offset centre",
       [](GameObject& g) {
         g.AddComponent<Rigidbody>()->freezeRotation = true;
         g.AddComponent<BoxCollider>()->center = {0, -1, 0};
       },
       1.5f},
      {"collider on a child object",
       [](GameObject& g) {
         g.AddComponent<Rigidbody>()->freezeRotation = true;
         // Made through the object's own world, because this lambda captures nothing of the
         // fixture.
         GameObject& child = g.world().CreateObject("child");
         child.transform().SetParent(&g.transform(), false);
         child.transform().SetLocalPosition({0, -0.5f, 0});
         child.AddComponent<SphereCollider>();
       },
       1.f},
      {"two colliders",
       [](GameObject& g) {
         g.AddComponent<Rigidbody>()->freezeRotation = true;
         // The boxes leave a gap under the origin, so the body is carried by both of them
         // together.
         g.AddComponent<BoxCollider>()->center = {-1, 0, 0};
         g.AddComponent<BoxCollider>()->center = {1, 0, 0};
       },
       0.5f},
  };
  MakeGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = Make("dropped", {0, 3, 0});
    c.build(g);
    // The fall takes less than a second, which leaves the rest for settling.
    tw.Advance(3.0);
    EXPECT_NEAR(g.transform().position().y, c.restHeight, 0.03f);
    // The right height alone could be a body just passing through it.
    EXPECT_LT(glm::length(g.GetComponent<Rigidbody>()->velocity()), 0.05f);
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, IgnoredLayersPassThroughEachOther) {
  struct Case {
    bool ignore;
    bool fallsThrough;
  };
  MakeGround();
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.ignore);
    Physics::IgnoreLayerCollision(kGroundLayer, kCharacterLayer, c.ignore);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(kCharacterLayer, kGroundLayer), c.ignore);
    GameObject& g = Make("dropped", {0, 2, 0}, kCharacterLayer);
    g.AddComponent<Rigidbody>();
    g.AddComponent<BoxCollider>();
    tw.Advance(2.0);
    // Without a collision two seconds of falling lead far below the ground, to about -17; with one
    // the box rests at 0.5.
    EXPECT_EQ(g.transform().position().y < -1, c.fallsThrough);
    Destroy(g);
    tw.Frames(1);
  }
}

TEST_F(RigidbodyTest, ARestingBodyFallsAsleepAndAForceWakesIt) {
  MakeGround();
  // Starts exactly at its rest height, so that there is no fall to wait for.
  GameObject& g = Make("box", {0, 0.5f, 0});
  g.AddComponent<BoxCollider>();
  auto* body = g.AddComponent<Rigidbody>();
  tw.Advance(4.0);
  EXPECT_TRUE(body->IsSleeping());
  body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // Awake at once, before the next step, or the push could be lost on a sleeping body.
  EXPECT_FALSE(body->IsSleeping());
  Steps(10);
  // Ten steps are 0.2 s: 0.5 + 5 * 0.2 less about 0.2 for gravity is roughly 1.3.
  EXPECT_GT(g.transform().position().y, 1.f);
}

}  // namespace
}  // namespace engine::testing
