/*
 * Fires rays at colliders in known places and checks which one is hit, how far away, and with what
 * point and surface normal. The fixture stacks a character box above the ground, so a downward ray
 * from y = 10 meets the box after 7 and the ground after 10. Layer masks, distance limits,
 * triggers and switched-off objects then decide which of the two counts. Further tests cover how
 * queries see changes: a layer at once, a moved or scaled transform after the physics has caught
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr Vector3 kDown{0, -1, 0};

// The ground (top at y = 0, layer "Ground") with a character box on layer "Character"
// floating above it, between y = 2 and y = 3.
class RaycastTest : public PhysicsTest {
 protected:
  // The base class is built first, so the layer names and the test world exist by the time these
  // objects are made.
  RaycastTest()
      : ground(MakeGround()), character(Make("character", {0, 2.5f, 0}, kCharacterLayer)) {
    // The default box is 1 wide, which puts its faces at 2 and 3 around the centre at 2.5.
    character.AddComponent<BoxCollider>();
  }
  GameObject& ground;
  GameObject& character;
};

TEST_F(RaycastTest, DownwardRayWithAMaskHitsTheGroundLayerThroughOthers) {
  struct Case {
    const char* name;
    int mask;
    const char* hit;  // null: nothing
    float distance;
  };
  // The box's top face at y = 3 gives 10 - 3 = 7; the ground's at y = 0 gives 10. With the
  // ground-only mask the box in between must not block the ray.
  const Case cases[] = {
      {"ground only", LayerMask::GetMask("Ground"), "ground", 10},
      {"everything", LayerMask::kEverything, "character", 7},
      {"character only", LayerMask::GetMask("Character"), "character", 7},
      {"both by name", LayerMask::GetMask("Ground", "Character"), "character", 7},
      {"default layer only", LayerMask::GetMask("Default"), nullptr, 0},
      {"no layer", 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool got = Physics::Raycast({0, 10, 0}, kDown, hit, Physics::kInfinity, c.mask);
    ASSERT_EQ(got, c.hit != nullptr);
    // After a miss there is no collider to look at.
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.hit);
    // The transform reported is the one of the collider that was hit.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(0, 10 - c.distance, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 1, 0)), 0, 1e-5f);
  }
}

TEST_F(RaycastTest, MaxDistanceIsRespected) {
  struct Case {
    float maxDistance;
    bool hits;
  };
  // The ground is exactly 10 away, so the limits just below and above it bracket the hit. Zero and
  // negative limits reach nothing, while a huge or infinite one must not upset the arithmetic.
  for (const Case c : {Case{9.99f, false}, Case{10.01f, true}, Case{1e9f, true},
                       Case{Physics::kInfinity, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.maxDistance);
    EXPECT_EQ(Physics::Raycast({0, 10, 0}, kDown, c.maxDistance, LayerMask::GetMask("Ground")),
              c.hits);
  }
}

TEST_F(RaycastTest, CharacterHeightProbeFindsTheGroundFromInsideItsOwnCollider) {
  // The character's height update: from 1 m above its feet, down at most 10 m, ground only.
  GameObject& walker = MakeCharacter("walker", {5, 0.3f, 0});
  RaycastHit hit;
  // The walker's origin is 1 above its feet, at y = 1.3, in the middle of its own capsule, and the
  // ground is 1.3 below.
  ASSERT_TRUE(Physics::Raycast(walker.transform().position() + Vector3(0, 0, 0), kDown, hit, 10,
                               LayerMask::GetMask("Ground")));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  // Without the mask the ray still skips the capsule it starts in.
  ASSERT_TRUE(Physics::Raycast(walker.transform().position(), kDown, hit, 10,
                               LayerMask::kEverything, true));
  // The capsule is a trigger, so the final argument is what makes this a real check: triggers now
  // count, and the capsule is passed over only because the ray starts inside it.
  EXPECT_EQ(hit.collider->gameObject().name, "ground");
}

TEST_F(RaycastTest, RaysMeetEachShapeWhereItsSurfaceIs) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;  // the target sits at (20, 5, 0)
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
  };
  const Vector3 at(20, 5, 0);
  // About 0.707, the x and z part of a unit normal turned by 45 degrees.
  const float s2 = std::sqrt(0.5f);
  // Distances are 10 minus how far the shape reaches towards the ray's start. The ball off centre
  // is met 0.6 above its middle, where its surface is sqrt(1 - 0.36) = 0.8 in front of the centre,
  // giving 9.2. A default capsule reaches 0.5 sideways and 1 upwards, giving 9.5 and 9. For the
  // direction of length 7 the distance is still in world units, not in multiples of the vector.
  const Case cases[] = {
      {"box side",
       [](GameObject& g) {
         // Half of 2 is 1, so the face is met after 9; the ray's height offset of 0.5 stays within
         // the face.
         g.AddComponent<BoxCollider>()->size = {2, 2, 2};
       },
       at + Vector3(-10, 0.5f, 0),
       {1, 0, 0},
       9,
       {-1, 0, 0}},
      {"box turned 45 degrees about y",
       [](GameObject& g) {
         // Turned like this, the box points a vertical edge at the ray, sqrt(2) from its centre,
         // so the hit comes after about 8.586. Two faces meet at that edge, and the expected
         // normal belongs to one of them.
         g.transform().SetEulerAngles({0, 45, 0});
         g.AddComponent<BoxCollider>()->size = {2, 2, 2};
       },
       at + Vector3(-10, 0, 0),
       {1, 0, 0},
       10 - std::sqrt(2.f),
       {-s2, 0, -s2}},
      {"box with an offset centre",
       [](GameObject& g) {
         // The centre moves up by 2 and the top face is half a unit above that, so a ray from 10
         // above travels 10 - 2.5 = 7.5.
         g.AddComponent<BoxCollider>()->center = {0, 2, 0};
       },
       at + Vector3(0, 10, 0),
       kDown,
       7.5f,
       {0, 1, 0}},
      {"scaled box",
       [](GameObject& g) {
         // The scale stretches the unit box to 4 along x, and half of that leaves 8.
         g.transform().SetLocalScale({4, 1, 1});
         g.AddComponent<BoxCollider>();
       },
       at + Vector3(-10, 0, 0),
       {1, 0, 0},
       8,
       {-1, 0, 0}},
      {"ball",
       [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
       at + Vector3(0, 0, -10),
       {0, 0, 1},
       9,
       {0, 0, -1}},
      {"ball off centre",
       [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 1; },
       at + Vector3(0, 0.6f, -10),
       {0, 0, 1},
       10 - 0.8f,
       {0, 0.6f, -0.8f}},
      {"ball under non-uniform scale takes the largest",
       [](GameObject& g) {
         // A ball cannot become an ellipsoid, so the largest factor applies on all axes: 0.5 * 3 =
         // 1.5, even for a ray along the unscaled z.
         g.transform().SetLocalScale({1, 3, 1});
         g.AddComponent<SphereCollider>();
       },
       at + Vector3(0, 0, -10),
       {0, 0, 1},
       8.5f,
       {0, 0, -1}},
      {"capsule side",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>(); },
       at + Vector3(-10, 0.4f, 0),
       {1, 0, 0},
       9.5f,
       {-1, 0, 0}},
      {"capsule cap",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>(); },
       at + Vector3(0, 10, 0),
       kDown,
       9,
       {0, 1, 0}},
      {"capsule along x",
       [](GameObject& g) {
         auto* c = g.AddComponent<CapsuleCollider>();
         // Direction 0 lays the capsule along x. Its height of 4 includes the caps, so it reaches
         // 2 from the centre.
         c->direction = 0;
         c->height = 4;
       },
       at + Vector3(-10, 0, 0),
       {1, 0, 0},
       8,
       {-1, 0, 0}},
      {"unnormalised direction",
       [](GameObject& g) { g.AddComponent<SphereCollider>(); },
       at + Vector3(0, 0, -10),
       {0, 0, 7},
       9.5f,
       {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& target = Make("target", at);
    c.build(target);
    RaycastHit hit;
    // No step runs between building the target and casting, so new colliders have to be visible to
    // queries at once.
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "target");
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
    // The direction is normalised here because one of the cases passes a longer vector.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0,
                1e-4f);
    Destroy(target);
    // Finishes the destroy, so that the next target does not share its place with this one.
    tw.Frames(1);
  }
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
  // Set on a collider that already exists, with no step before the query.
  character.GetComponent<BoxCollider>()->isTrigger = true;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "ground");
  ASSERT_TRUE(
      Physics::Raycast({0, 10, 0}, kDown, hit, Physics::kInfinity, LayerMask::kEverything, true));
  EXPECT_EQ(hit.collider->gameObject().name, "character");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  GameObject& high = Make("high", {0, 6, 0});
  high.AddComponent<SphereCollider>();
  GameObject& behind = Make("behind", {0, 2.5f, 30});  // off the ray
  behind.AddComponent<BoxCollider>();
  // Tops at 6.5, 3 and 0 give distances of 3.5, 7 and 10, whatever order the objects were made in.
  const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 10, 0}, kDown);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "high");
  EXPECT_EQ(hits[1].collider->gameObject().name, "character");
  EXPECT_EQ(hits[2].collider->gameObject().name, "ground");
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 10, 1e-4f);
  // Only the ball at 3.5 lies within 5.
  EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, kDown, 5).size(), 1u);
}

TEST_F(RaycastTest, SwitchedOffCollidersAreNotHit) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> switchOff;
  };
  const Case cases[] = {
      {"component disabled",
       [](GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"object inactive", [](GameObject& g) { g.SetActive(false); }},
      {"object destroyed",
       [this](GameObject& g) {
         Destroy(g);
         // The object is really gone only after the end of the frame.
         tw.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& box = Make("box", {0, 5, 0});
    box.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    // Shows that the box covers the character before it is switched off; otherwise the later hit
    // would prove nothing.
    ASSERT_EQ(hit.collider->gameObject().name, "box");
    // Tells afterwards whether the object still exists, since one of the cases destroys it and
    // must not have it destroyed twice.
    Ref<GameObject> ref(box);
    c.switchOff(box);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "character");
    if (ref) Destroy(ref.get());
    tw.Frames(1);
  }
}

TEST_F(RaycastTest, LayerIsReadAtQueryTime) {
  const int mask = LayerMask::GetMask("Character");
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, Physics::kInfinity, mask));
  // The field is written directly and no step follows, so the query has to read the layer from the
  // object itself.
  character.layer = 0;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, kDown, Physics::kInfinity, mask));
  character.layer = kCharacterLayer;
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, kDown, Physics::kInfinity, mask));
}

TEST_F(RaycastTest, MovedCollidersAreHitWhereTheyAreOnceThePhysicsHasSeenThem) {
  struct Case {
    const char* name;
    std::function<void(PhysicsTest&)> catchUp;
  };
  // Three ways for a moved transform to reach the physics: a step, an explicit sync, and a sync
  // made by the query itself.
  const Case cases[] = {
      {"a physics step", [](PhysicsTest& t) { t.Steps(1); }},
      {"SyncTransforms", [](PhysicsTest&) { Physics::SyncTransforms(); }},
      {"autoSyncTransforms", [](PhysicsTest&) { Physics::SetAutoSyncTransforms(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    character.transform().SetPosition({0, 2.5f, 0});
    // Puts the character back and lets the physics see it, so each case starts from the same known
    // place.
    Steps(1);
    character.transform().SetPosition({50, 2.5f, 0});
    c.catchUp(*this);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({50, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "character");
    // The old place must be empty as well, or the collider would have been copied rather than
    // moved.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "ground");
    // A global switch: left on, it would hide a failure in any case added after this one.
    Physics::SetAutoSyncTransforms(false);
  }
}

TEST_F(RaycastTest, ScaleChangesAreReadAgain) {
  GameObject& ball = Make("ball", {30, 0, 0});
  ball.AddComponent<SphereCollider>();
  RaycastHit hit;
  for (const float scale : {1.f, 3.f, 0.5f}) {
    SCOPED_TRACE(scale);
    ball.transform().SetLocalScale(Vector3(scale));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({30, 10, 0}, kDown, hit));
    // The ball is centred at y = 0, so its top is its radius: 0.5, 1.5 and 0.25, each above the
    // ground's top face.
    EXPECT_NEAR(hit.point.y, 0.5f * scale, 1e-4f);
  }
}

TEST_F(RaycastTest, BodiesAreHitOnEachOfTheirColliders) {
  GameObject& body = Make("body", {40, 5, 0});
  // Kinematic, so both shapes stay at y = 5 without support.
  body.AddComponent<Rigidbody>()->isKinematic = true;
  body.AddComponent<SphereCollider>();
  GameObject& arm = Make("arm", {43, 5, 0});
  arm.transform().SetParent(&body.transform());
  arm.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({40, 10, 0}, kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "body");
  EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({43, 10, 0}, kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "arm");
  // The arm has no body of its own; the hit names the one on its parent.
  EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  // Comparisons with NaN are false, so a plain range check can let it through; the ray has to be
  // refused explicitly.
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {nan, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({nan, 10, 0}, kDown));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, kDown, nan));
}

}  // namespace
}  // namespace engine::testing
