// One physics step (PhysicsSystem::FixedStep) in a busy moment of play: 50 arrows in flight
// (a small trigger box on a body, under gravity) over the ground, through a crowd of 20
// characters with trigger capsules, either static, on kinematic bodies standing still, or on
// kinematic bodies walking as the navigation moves them. The arrows are shot again every 60
// steps so the crowd is always being crossed. Target: 0.5 ms a step.
//
// Beside each, BM_RawBullet_* does the same with Bullet alone: the same collision objects the
// engine makes (a body per arrow and per kinematic character, a trigger object following
// each body, the ground and static triggers asleep), the same pair rules in an overlap filter,
// the same gravity half kicks, drag and trigger-enter bookkeeping, written by hand. Goal: the
// engine's step costs at most 1.15 times the raw one.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

// There are ten arrows for each place along the 5-arrow-deep launch pattern, and 20 characters
// fill the four rows of five that CharacterStart lays out.
constexpr int kArrows = 50;
constexpr int kCharacters = 20;
// At 0.02 s a step, 60 steps are 1.2 s of flight. At 30 m/s an arrow covers 36 m in that time,
// which takes it past the last row of characters at z = 27 before it is shot again.
constexpr int kStepsPerVolley = 60;
constexpr float kStep = 0.02f;
constexpr float kArrowMass = 0.05f;
constexpr float kAngularDrag = 0.05f;
constexpr float kWalkSpeed = 1.5f;  // metres per second, to and fro along x
constexpr float kCapsuleRadius = 0.4f;

enum class Crowd { Static, Standing, Walking };

// Five columns 3 m apart and rows 4 m apart, centred 1 m up. Character 7 is in column 2 of row 1,
// so it stands at (0, 1, 19).
Vector3 CharacterStart(int i) {
  return {-6 + 3.f * static_cast<float>(i % 5), 1, 15 + 4.f * static_cast<float>(i / 5)};
}
// Walks 1.5 m either side of its start, turning at each end.
Vector3 CharacterAt(int i, int step) {
  // Here t is the metres walked, with i added so that neighbours are out of step. One round is 6
  // m: phase 0 to 3 goes from -1.5 to 1.5, and 3 to 6 comes back. For i = 2 at step 100, t = 3 + 2
  // = 5, so x = 4.5 - 5 = -0.5.
  const float t = static_cast<float>(step) * kStep * kWalkSpeed + static_cast<float>(i);
  const float phase = std::fmod(t, 6.f);
  const float x = phase < 3 ? phase - 1.5f : 4.5f - phase;
  return CharacterStart(i) + Vector3(x, 0, 0);
}
// Spreads the volley 0.3 m apart from x = -7 to 7.7 and staggers it over five depths, z = 0 to -4,
// so the arrows do not reach a row of characters all in the same step.
Vector3 ArrowStart(int i) {
  return {-7 + 0.3f * static_cast<float>(i % 50), 1.2f, -static_cast<float>(i % 5)};
}
// The upward speed varies from 4 to 4.6 m/s, giving seven slightly different arcs. From z = 0 the
// first row at z = 15 is 0.5 s away, or 25 steps.
Vector3 ArrowVelocity(int i) {
  return {0, 4 + 0.1f * static_cast<float>(i % 7), 30};
}

// ---- the engine ----

// What the game's characters do with a hit, minus the game: count it.
class HitCounter final : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++hits; }
  // One total shared by every character and every scene, so EngineStep must zero it before a run.
  static inline long hits = 0;
};

// Keeps the launch state beside the pointers, so that Volley can shoot the same arrow again
// without creating objects during the run.
struct Arrow {
  GameObject* object;
  Rigidbody* body;
  Vector3 start;
  Vector3 velocity;
};

struct EngineScene {
  explicit EngineScene(Crowd crowd) : world(std::make_unique<ManualClock>()) {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 20});
    // The size is the full extent: 1 m thick around y = -0.5 puts the top of the ground at y = 0.
    ground.AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kCharacters; ++i) {
      GameObject& c = world.CreateObject("character");
      c.transform().SetPosition(CharacterStart(i));
      // A static character gets no body at all. Its trigger can still be hit because each arrow
      // brings one.
      if (crowd != Crowd::Static) c.AddComponent<Rigidbody>()->isKinematic = true;
      auto* capsule = c.AddComponent<CapsuleCollider>();
      capsule->radius = kCapsuleRadius;
      capsule->isTrigger = true;
      c.AddComponent<HitCounter>();
      characters.push_back(&c);
    }
    for (int i = 0; i < kArrows; ++i) {
      GameObject& a = world.CreateObject("arrow");
      a.transform().SetPosition(ArrowStart(i));
      auto* body = a.AddComponent<Rigidbody>();
      body->mass = kArrowMass;
      auto* box = a.AddComponent<BoxCollider>();
      box->size = {0.05f, 0.05f, 0.8f};
      box->isTrigger = true;
      arrows.push_back({&a, body, ArrowStart(i), ArrowVelocity(i)});
    }
    physics = &world.GetSystem<PhysicsSystem>();
    // Gives the arrows their first velocity. Without it they would only drop until the first
    // volley of the stepping loop, at step 60.
    Volley();
  }

  void Volley() {
    for (Arrow& a : arrows) {
      a.object->transform().SetPosition(a.start);
      a.object->transform().SetRotation(Quaternion(1, 0, 0, 0));
      a.body->SetVelocity(a.velocity);
      a.body->SetAngularVelocity({0, 0, 0});
    }
  }

  // The navigation's move of each walking character, before the step.
  void Walk(int step) {
    for (int i = 0; i < kCharacters; ++i) {
      characters[static_cast<std::size_t>(i)]->transform().SetPosition(CharacterAt(i, step));
    }
  }

  // The game's arrow alignment torque, applied before each step.
  void AlignArrows() {
    // The torque grows with the sine of the angle between the arrow and its flight, and with
    // speed. For f = (0, 0, 1) and v = (0, 4, 30) it is (-0.8, 0, 0), which tips the nose up.
    // Arrows that hardly move are skipped, since v / s would divide by almost zero.
    for (Arrow& a : arrows) {
      const Vector3 f = a.object->transform().forward();
      const Vector3 v = a.body->velocity();
      const float s = glm::length(v);
      if (s <= 1e-5f) continue;
      a.body->AddTorque(glm::cross(f, v / s) * s * 0.2f);
    }
  }

  World world;
  PhysicsSystem* physics = nullptr;
  std::vector<GameObject*> characters;
  std::vector<Arrow> arrows;
};

// Building the scene lies outside the timed loop. Walking and aligning lie inside it, here as in
// RawStep, so both sides of a comparison carry the same extra work.
void EngineStep(benchmark::State& state, Crowd crowd, bool alignArrows) {
  EngineScene scene(crowd);
  HitCounter::hits = 0;
  int step = 0;
  for (auto _ : state) {
    // The count goes up first, so volleys fall on steps 60, 120 and so on; the constructor's
    // volley serves steps 1 to 59. Timing is paused because resetting arrows is not part of a
    // step.
    if (++step % kStepsPerVolley == 0) {
      state.PauseTiming();
      scene.Volley();
      state.ResumeTiming();
    }
    if (crowd == Crowd::Walking) scene.Walk(step);
    if (alignArrows) scene.AlignArrows();
    scene.physics->FixedStep(kStep);
  }
  state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount());
  state.counters["colliders"] = static_cast<double>(scene.physics->colliderCount());
  // Scales the total to 60 steps: 300 hits in 600 steps give 30. Comparing it with the raw scene's
  // figure shows whether both simulate the same crossings.
  state.counters["hits/volley"] =
      static_cast<double>(HitCounter::hits) * kStepsPerVolley / static_cast<double>(step);
}

// ---- Bullet alone ----

struct Tag {
  int id = 0;
  bool body = false;  // the object is a body (it carries no shape of its own)
  // Holds the id from the body's own Tag, so two objects with the same owner can be recognised as
  // one character or arrow.
  int owner = -1;     // the body a trigger belongs to, or -1
  bool trigger = false;
  bool dynamic = false;
  bool character = false;  // hears its trigger contacts, as the engine's HitCounter does
};

// The engine's pair rules: bodies without solid shapes and pairs on one body never meet; a
// trigger needs a body on one side.
struct PairRules final : btOverlapFilterCallback {
  // Once installed, this replaces Bullet's own group and mask test. An arrow's trigger meets the
  // ground or a static character because the arrow has an owner; two static triggers, both with
  // owner -1, do not meet. An object without a Tag is refused, so the user pointer must be set
  // before the object is added to the world.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const auto* ta = static_cast<const Tag*>(
        static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    const auto* tb = static_cast<const Tag*>(
        static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    if (!ta || !tb || ta->body || tb->body) return false;
    if (ta->owner >= 0 && ta->owner == tb->owner) return false;
    if (ta->trigger || tb->trigger) return ta->owner >= 0 || tb->owner >= 0;
    return ta->dynamic || tb->dynamic;
  }
};

// Bullet keeps plain pointers to the shapes, the objects and the tags in here, so a RawBody must
// stay at one address while it is in the world. Hence it is held by unique_ptr. The body has the
// empty shape and does the moving; the trigger has the real shape and is placed by hand.
struct RawBody {
  btEmptyShape empty;
  std::unique_ptr<btRigidBody> body;
  Tag bodyTag;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject trigger;
  Tag triggerTag;
  bool kinematic = false;
  // While true, gravity is split into halves before and after the move; when false, the whole kick
  // comes before it. Step clears it for a sleeping arrow and Volley sets it again.
  bool halfKickNext = true;
};

class RawScene {
 public:
  explicit RawScene(Crowd crowd) {
    // Must come before the first object is added, as pairs can be formed on adding.
    world_.getPairCache()->setOverlapFilterCallback(&rules_);
    // Step adds gravity to the velocities itself, so a world gravity would count it twice.
    world_.setGravity(btVector3(0, 0, 0));
    // Bounds are then refreshed for active objects only, which spares the sleeping ground and
    // static triggers.
    world_.setForceUpdateAllAabbs(false);

    // Bullet takes half extents, so this is the engine scene's 60 x 1 x 60 box.
    groundShape_ = std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30));
    ground_.setCollisionShape(groundShape_.get());
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 20)));
    ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    groundTag_.id = 1;
    ground_.setUserPointer(&groundTag_);
    ground_.forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(&ground_);

    // The ground has id 1. AddBody uses two ids, body then trigger, and advances this counter by
    // reference; a static trigger uses one. With kinematic characters the first gets 2 and 3.
    int id = 2;
    bodies_.reserve(kCharacters + kArrows);
    for (int i = 0; i < kCharacters; ++i) {
      // Bullet's capsule height leaves out the round ends: 2 - 0.8 = 1.2 m of cylinder makes a
      // capsule 2 m tall.
      auto capsule = std::make_unique<btCapsuleShape>(kCapsuleRadius, 2 - 2 * kCapsuleRadius);
      if (crowd == Crowd::Static) {
        staticTriggers_.push_back(std::make_unique<StaticTrigger>());
        StaticTrigger& t = *staticTriggers_.back();
        t.shape = std::move(capsule);
        t.object.setCollisionShape(t.shape.get());
        t.object.setWorldTransform(Pose(CharacterStart(i)));
        t.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        t.tag = {id++, false, -1, true, false, true};
        t.object.setUserPointer(&t.tag);
        t.object.forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&t.object);
      } else {
        RawBody& b = AddBody(id, std::move(capsule), /*kinematic=*/true, 1, CharacterStart(i));
        // Can be set after the trigger has joined the world, because PairRules does not read this
        // field.
        b.triggerTag.character = true;
        characters_.push_back(&b);
      }
    }
    for (int i = 0; i < kArrows; ++i) {
      auto box = std::make_unique<btBoxShape>(btVector3(0.025f, 0.025f, 0.4f));
      RawBody& b = AddBody(id, std::move(box), /*kinematic=*/false, kArrowMass, ArrowStart(i));
      arrows_.push_back(&b);
    }
    Volley();
  }
  // The bodies, triggers and ground are declared after world_ and so are destroyed before it.
  // Taking them out first keeps the world's destructor from following pointers to objects already
  // gone.
  ~RawScene() {
    for (auto& b : bodies_) {
      world_.removeCollisionObject(&b->trigger);
      world_.removeRigidBody(b->body.get());
    }
    for (auto& t : staticTriggers_) world_.removeCollisionObject(&t->object);
    world_.removeCollisionObject(&ground_);
  }

  void Volley() {
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
      RawBody& b = *arrows_[i];
      const btTransform pose = Pose(ArrowStart(static_cast<int>(i)));
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      const Vector3 v = ArrowVelocity(static_cast<int>(i));
      b.body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
      b.body->activate(true);
      b.halfKickNext = true;
      // The trigger is a separate object that does not follow the body by itself; left behind, it
      // would be tested at the old place in the next step.
      b.trigger.setWorldTransform(pose);
    }
  }

  void Walk(int step) {
    for (std::size_t i = 0; i < characters_.size(); ++i) {
      const btTransform pose = Pose(CharacterAt(static_cast<int>(i), step));
      characters_[i]->body->setWorldTransform(pose);
      characters_[i]->trigger.setWorldTransform(pose);
    }
  }

  void AlignArrows() {
    for (RawBody* b : arrows_) {
      // Column 2 of the basis is the local z axis, along which the arrow's box is longest.
      const btVector3 f = b->body->getWorldTransform().getBasis().getColumn(2);
      const btVector3 v = b->body->getLinearVelocity();
      const btScalar s = v.length();
      if (s <= 1e-5f) continue;
      b->body->applyTorque(f.cross(v / s) * s * 0.2f);
      b->body->activate(true);
    }
  }

  // Half the gravity before the move and half after gives the exact fall under constant
  // acceleration. A rise of 4 m/s becomes 3.9019, moves the arrow 0.078038 m, the same as 4 x 0.02
  // - 4.905 x 0.02², and ends at 3.8038. Contacts are found before Bullet moves the bodies, so
  // they belong to the poses the triggers had when the step began.
  void Step() {
    const btVector3 g(0, -9.81f, 0);
    for (RawBody* b : arrows_) {
      btRigidBody& body = *b->body;
      if (!body.isActive()) continue;
      btVector3 w = body.getAngularVelocity() * (1 - kAngularDrag * kStep);
      body.setLinearVelocity(body.getLinearVelocity() +
                             g * (b->halfKickNext ? kStep * 0.5f : kStep));
      body.setAngularVelocity(w);
    }
    // Zero substeps makes Bullet advance once by exactly kStep, with no leftover time carried
    // over. It also clears applied torques, so AlignArrows has to run again before each step.
    world_.stepSimulation(kStep, 0, kStep);

    // Triggers touching now, by id pair; the ones not touching before have just begun.
    touching_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      const auto* a = static_cast<const Tag*>(m->getBody0()->getUserPointer());
      const auto* b = static_cast<const Tag*>(m->getBody1()->getUserPointer());
      if (!a->trigger && !b->trigger) continue;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        // A manifold can hold points that are near but still apart, with a positive distance. One
        // point at zero or below is enough for the pair to count.
        if (m->getContactPoint(k).getDistance() > 0) continue;
        touching_.push_back({Key(a->id, b->id), (a->character ? 1 : 0) + (b->character ? 1 : 0)});
        break;
      }
    }
    // Sorting brings equal keys together, so a pair with several manifolds counts once, and leaves
    // the list ready for the binary search of the next step.
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const auto& x, const auto& y) { return x.first == y.first; }),
                    touching_.end());
    for (const auto& [key, receivers] : touching_) {
      // Receiver counts are not negative, so searching with 0 lands on the key's entry whatever
      // its count. An arrow and a character add one hit; an arrow and the ground add none.
      const auto seen = std::lower_bound(before_.begin(), before_.end(), std::pair(key, 0));
      if (seen == before_.end() || seen->first != key) hits += receivers;
    }
    // This step's list becomes the next step's past, and both vectors keep their storage.
    std::swap(before_, touching_);

    for (RawBody* b : arrows_) {
      btRigidBody& body = *b->body;
      if (!body.isActive()) {
        b->halfKickNext = false;
        continue;
      }
      if (b->halfKickNext) body.setLinearVelocity(body.getLinearVelocity() + g * (kStep * 0.5f));
      const btVector3 w = body.getAngularVelocity();
      // Limits spin to 7 rad/s, comparing squares (49) to avoid a root for slower arrows. A spin
      // of 14 is scaled by 7 / 14.
      if (w.length2() > 49) body.setAngularVelocity(w * (7 / w.length()));
      b->trigger.setWorldTransform(body.getWorldTransform());
    }
  }

  long hits = 0;

 private:
  struct StaticTrigger {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    Tag tag;
  };

  static btTransform Pose(const Vector3& p) {
    return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
  }
  // The smaller id goes in the upper half, so the order in which Bullet names the two objects does
  // not matter: (9, 4) and (4, 9) give the same key.
  static std::uint64_t Key(int a, int b) {
    if (b < a) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
  }

  RawBody& AddBody(int& id, std::unique_ptr<btCollisionShape> shape, bool kinematic, float mass,
                   const Vector3& at) {
    bodies_.push_back(std::make_unique<RawBody>());
    RawBody& b = *bodies_.back();
    b.kinematic = kinematic;
    btVector3 unit(0.1f, 0.1f, 0.1f);
    // Overwrites unit with the real shape's inertia for mass 1, which is then multiplied by the
    // mass. The body's own empty shape could not supply it.
    shape->calculateLocalInertia(1, unit);
    b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
        kinematic ? 0 : mass, nullptr, &b.empty, kinematic ? btVector3(0, 0, 0) : unit * mass));
    b.body->setSleepingThresholds(0.1f, 0.1f);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
    b.bodyTag = {id++, true, -1, false, !kinematic};
    b.body->setUserPointer(&b.bodyTag);
    // Bullet treats a body of mass 0 as static, so the kinematic flag must be set before
    // addRigidBody sorts it. Keeping it awake lets each move by Walk be picked up.
    if (kinematic) {
      b.body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    b.body->setWorldTransform(Pose(at));
    b.body->setInterpolationWorldTransform(Pose(at));
    world_.addRigidBody(b.body.get());

    b.shape = std::move(shape);
    b.trigger.setCollisionShape(b.shape.get());
    // The trigger reports contacts but pushes nothing, and counts as kinematic because only this
    // class moves it.
    b.trigger.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.triggerTag = {id++, false, b.bodyTag.id, true, false};
    b.trigger.setUserPointer(&b.triggerTag);
    b.trigger.forceActivationState(DISABLE_DEACTIVATION);
    b.trigger.setWorldTransform(Pose(at));
    world_.addCollisionObject(&b.trigger);
    return b;
  }

  // The world holds pointers to the four members above it, so they must be declared first and
  // outlive it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  PairRules rules_;
  std::unique_ptr<btCollisionShape> groundShape_;
  btCollisionObject ground_;
  Tag groundTag_;
  std::vector<std::unique_ptr<RawBody>> bodies_;
  std::vector<std::unique_ptr<StaticTrigger>> staticTriggers_;
  std::vector<RawBody*> characters_;
  std::vector<RawBody*> arrows_;
  // Touching pairs by key, with how many of the two sides hear of it.
  std::vector<std::pair<std::uint64_t, int>> touching_;
  std::vector<std::pair<std::uint64_t, int>> before_;
};

// Mirrors EngineStep call for call. The hit count lives in the scene, so a new scene starts from
// zero.
void RawStep(benchmark::State& state, Crowd crowd, bool alignArrows) {
  RawScene scene(crowd);
  int step = 0;
  for (auto _ : state) {
    if (++step % kStepsPerVolley == 0) {
      state.PauseTiming();
      scene.Volley();
      state.ResumeTiming();
    }
    if (crowd == Crowd::Walking) scene.Walk(step);
    if (alignArrows) scene.AlignArrows();
    scene.Step();
  }
  state.counters["hits/volley"] =
      static_cast<double>(scene.hits) * kStepsPerVolley / static_cast<double>(step);
}

void BM_PhysicsStep_StaticCharacters(benchmark::State& s) {
  EngineStep(s, Crowd::Static, false);
}
void BM_PhysicsStep_KinematicCharacters(benchmark::State& s) {
  EngineStep(s, Crowd::Standing, false);
}
void BM_PhysicsStep_WalkingCharacters(benchmark::State& s) {
  EngineStep(s, Crowd::Walking, false);
}
void BM_PhysicsStep_KinematicCharactersWithArrowTorque(benchmark::State& s) {
  EngineStep(s, Crowd::Standing, true);
}
void BM_RawBullet_StaticCharacters(benchmark::State& s) {
  RawStep(s, Crowd::Static, false);
}
void BM_RawBullet_KinematicCharacters(benchmark::State& s) {
  RawStep(s, Crowd::Standing, false);
}
void BM_RawBullet_WalkingCharacters(benchmark::State& s) {
  RawStep(s, Crowd::Walking, false);
}
void BM_RawBullet_KinematicCharactersWithArrowTorque(benchmark::State& s) {
  RawStep(s, Crowd::Standing, true);
}

// Each engine case is registered next to its raw twin, so the two times to compare appear
// together. The target of 0.5 ms reads as 500 in this unit.
BENCHMARK(BM_PhysicsStep_StaticCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet_StaticCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_KinematicCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet_KinematicCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_WalkingCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet_WalkingCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_KinematicCharactersWithArrowTorque)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBullet_KinematicCharactersWithArrowTorque)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
