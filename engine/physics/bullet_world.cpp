// [SECTIONS]
//  - Bullet objects, pair rules
//  - registration
//  - colliders: binding to bodies, shapes, standalone poses
//  - bodies: settings, shape and mass, poses
//  - the step
//  - ray casts
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {
namespace {

// Bullet's default sleeping speeds (0.8 m/s, 1 rad/s) would stop bodies that visibly move.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// A body without colliders turns like a ball of radius 0.5 m.
constexpr float kDefaultUnitInertia = 0.1f;

// Null for an object that was given no tag, which callers have to test for.
ObjectTag* TagOf(const btCollisionObject* o) {
  return static_cast<ObjectTag*>(o->getUserPointer());
}

// The shape is made around its own origin and s.center is not used here; SyncStandalonePose and
// Rebuild put the offset into the pose instead.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule: {
      // Bullet wants the distance between the two end spheres' centres: a halfSegment of 0.5 with
      // a radius of 0.25 gives 1 here and a capsule 1.5 long in all.
      const float segment = 2 * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, segment);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, segment);
      return std::make_unique<btCapsuleShape>(s.radius, segment);
    }
  }
  return std::make_unique<btSphereShape>(s.radius);
}

// A quaternion and its negative are the same rotation, so w may be 1 or -1. The origin is compared
// squared: less than 1e-6 m off counts as zero.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1) < 1e-6f;
}

}  // namespace

// Starts as a dynamic body of mass 1 with the empty shape; the first ApplySettings puts in the
// component's values. There is no motion state (the null), so SyncBodyPose and Step carry poses
// over by hand.
BodyState::BodyState()
    : body(btRigidBody::btRigidBodyConstructionInfo(
          1, nullptr, &empty,
          btVector3(kDefaultUnitInertia, kDefaultUnitInertia, kDefaultUnitInertia))) {
  body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  // Gravity is ours (see Step); Bullet's stays zero.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(btVector3(0, 0, 0));
  body.setUserPointer(&tag);
}

// ---- Bullet objects, pair rules ----

BulletWorld::BulletWorld() {
  filter_.owner = this;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(btVector3(0, 0, 0));
  // Static colliders get their bounds updated when they move (SyncStandalonePose).
  world_.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Components leave in OnDisable, before the world goes; any still here are let go so that
  // nothing reaches back into a destroyed world.
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.inWorld) world_.removeCollisionObject(&s.object);
    s.inWorld = false;
    s.mode = ColliderState::Mode::Unbound;
    s.body = nullptr;
    s.world = nullptr;
    c->system_ = nullptr;
  }
  for (Rigidbody* r : bodies_) {
    BodyState& b = *r->state_;
    if (b.inWorld) world_.removeRigidBody(&b.body);
    b.inWorld = false;
    b.colliders.clear();
    b.solids.clear();
    // The body is pointed at the empty shape before the compound is freed, so it does not keep a
    // dangling pointer.
    b.body.setCollisionShape(&b.empty);
    b.compound.reset();
    b.world = nullptr;
    r->system_ = nullptr;
  }
}

// Bullet asks this when it forms a pair, not on every step. A changed layer or rule therefore
// reaches existing pairs only when their proxies are refreshed.
bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
  const ObjectTag* ta = TagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectTag* tb = TagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  return ta && tb && owner->ShouldPair(*ta, *tb);
}

bool BulletWorld::ShouldPair(const ObjectTag& a, const ObjectTag& b) const {
  if ((!a.solid && !a.trigger) || (!b.solid && !b.trigger)) return false;
  // Without this a trigger would meet the solid colliders of the very body it belongs to.
  if (a.body && a.body == b.body) return false;
  if (GetIgnoreLayerCollision(a.layer, b.layer)) return false;
  // Two colliders without a body never meet (scenery against scenery); a trigger needs a body
  // on one side, a solid contact a dynamic body.
  if (a.trigger || b.trigger) return a.body || b.body;
  // A kinematic body against scenery or against another kinematic body gives false, so the two
  // pass through each other without a contact.
  return a.dynamic || b.dynamic;
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  ARCHERY_CHECK(a >= 0 && a < LayerMask::kLayerCount && b >= 0 && b < LayerMask::kLayerCount,
                "Physics::IgnoreLayerCollision: pass layers in 0..31")
  return;
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (ignore) {
    // Stored in both rows so that the lookup works in either order: ignoring 3 and 5 sets bit 5 in
    // row 3 and bit 3 in row 5.
    ignoredLayers_[ua] |= 1u << b;
    ignoredLayers_[ub] |= 1u << a;
  } else {
    ignoredLayers_[ua] &= ~(1u << b);
    ignoredLayers_[ub] &= ~(1u << a);
  }
  RefreshAllPairs();
}

bool BulletWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A layer outside the range counts as not ignored, so the shift below stays within the mask.
  if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
  return (ignoredLayers_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void BulletWorld::RefreshAllPairs() {
  // New proxies are paired again through the filter with the current rules.
  btCollisionObjectArray& objects = world_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) world_.refreshBroadphaseProxy(objects[i]);
}

// ---- registration ----

void BulletWorld::Add(Rigidbody& r) {
  // Only lists the body; its Bullet object enters the world in SyncBody. Adding it a second time
  // does nothing.
  BodyState& b = *r.state_;
  if (b.world == this) return;
  b.world = this;
  b.slot = bodies_.size();
  b.transform = &r.transform();
  bodies_.push_back(&r);
  b.tag = ObjectTag{};
  b.tag.body = &r;
  b.tag.layer = r.gameObject().layer;
  b.tag.solid = false;
  // Follows the last applied value, not r.isKinematic: ApplySettings compares with b.kinematic and
  // corrects both together.
  b.tag.dynamic = !b.kinematic;
  b.dirty = true;
  b.posed = false;
  b.halfKickNext = true;
  structureDirty_ = true;
  // Outdates the lookup each collider keeps in BodyOf, so those below this object find the new
  // body at the next sync.
  ++bodiesVersion_;
}

void BulletWorld::Remove(Rigidbody& r) {
  BodyState& b = *r.state_;
  if (b.world != this) return;
  // Its colliders turn static (or join a body further up) at the next sync.
  for (Collider* c : b.colliders) {
    ColliderState& s = *c->state_;
    // These are the body's triggers, which are objects of their own; the solid colliders leave
    // with the body's shape in Detach.
    if (s.mode == ColliderState::Mode::Standalone && s.inWorld) {
      world_.removeCollisionObject(&s.object);
      s.inWorld = false;
    }
    s.mode = ColliderState::Mode::Unbound;
    s.body = nullptr;
  }
  // Cleared in one go after the loop. Calling Unbind for each collider would erase from the list
  // while it is being walked.
  b.colliders.clear();
  Detach(b);
  // The last entry takes over the freed slot, so removal needs no shifting but changes the order:
  // taking slot 1 of 4 moves entry 3 to slot 1. If r is itself the last, it is written onto itself
  // and then popped.
  Rigidbody* last = bodies_.back();
  bodies_[b.slot] = last;
  last->state_->slot = b.slot;
  bodies_.pop_back();
  b.world = nullptr;
  structureDirty_ = true;
  ++bodiesVersion_;
}

void BulletWorld::Add(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.world == this) return;
  s.world = this;
  s.slot = colliders_.size();
  s.transform = &c.transform();
  colliders_.push_back(&c);
  s.mode = ColliderState::Mode::Unbound;
  s.body = nullptr;
  s.posed = false;
  s.found = false;
  structureDirty_ = true;
}

void BulletWorld::Remove(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.world != this) return;
  // Must run while the collider is still listed: it takes the standalone object out of the world
  // and marks the body it was part of for a rebuild.
  Unbind(c);
  Collider* last = colliders_.back();
  colliders_[s.slot] = last;
  last->state_->slot = s.slot;
  colliders_.pop_back();
  s.world = nullptr;
  structureDirty_ = true;
}

// Brings a body up to date before its state is used directly. If components came or went,
// everything is synced, since colliders may now belong to another body. Otherwise only this body's
// settings, pending rebuild and pose are handled; a changed collider size waits for the next full
// sync.
BodyState& BulletWorld::Prepare(Rigidbody& r) {
  if (structureDirty_) {
    Sync();
  } else {
    SyncBody(r);
  }
  return *r.state_;
}

// The order matters. Colliders go first because binding or reshaping one marks its body dirty;
// bodies then rebuild from those shapes; the last pass poses standalone objects and puts back into
// the world those the first pass took out.
void BulletWorld::Sync() {
  structureDirty_ = false;
  for (Collider* c : colliders_) SyncCollider(*c);
  for (Rigidbody* r : bodies_) SyncBody(*r);
  for (Collider* c : colliders_) SyncStandalonePose(*c);
}

// ---- colliders: binding to bodies, shapes, standalone poses ----

Rigidbody* BulletWorld::FindBody(const Collider& c) const {
  // Starts at the collider's own object, so a body there wins over one further up. A Rigidbody not
  // registered with this world is passed over and the walk goes on.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* r = t->gameObject().GetComponent<Rigidbody>();
    if (r && r->state_->world == this) return r;
  }
  return nullptr;
}

Rigidbody* BulletWorld::BodyOf(Collider& c) {
  // The walk up the tree only matters when the collider's line of parents or the set of
  // bodies changed.
  ColliderState& s = *c.state_;
  const std::uint64_t lineage = s.transform->lineageVersion();
  if (!s.found || s.foundAtLineage != lineage || s.foundAtBodies != bodiesVersion_) {
    s.foundBody = FindBody(c);
    s.foundAtLineage = lineage;
    s.foundAtBodies = bodiesVersion_;
    s.found = true;
  }
  return s.foundBody;
}

// With forced updates off, Bullet's bulk update skips sleeping objects. Active ones can wait for
// it behind the flag, but a sleeping one, such as moved scenery, would keep its old bounds and has
// to be updated here.
void BulletWorld::PoseChanged(btCollisionObject& object) {
  if (object.isActive()) {
    aabbsStale_ = true;
  } else {
    world_.updateSingleAabb(&object);
  }
}

// Compares the component with what Bullet was last given and redoes only what differs: the
// binding, the shape, the offset in the body, the layer.
void BulletWorld::SyncCollider(Collider& c) {
  ColliderState& s = *c.state_;
  Rigidbody* want = BodyOf(c);
  const bool trigger = c.isTrigger;
  // Another body or a flipped trigger flag calls for another kind of Bullet object, so the binding
  // starts over: a solid box turned trigger leaves its body's shape and becomes standalone.
  if (s.mode != ColliderState::Mode::Unbound && (want != s.body || trigger != s.builtTrigger)) {
    Unbind(c);
  }
  // Asked for on every sync, as size and scale can change without any notice; comparing it with
  // `built` avoids making the Bullet shape again.
  const ColliderShape shape = c.Shape(s.transform->lossyScale());
  if (!s.shape || !(shape == s.built)) {
    // Whoever uses the old shape lets go of it first.
    if (s.body) Detach(*s.body->state_);
    if (s.mode == ColliderState::Mode::Standalone && s.inWorld) {
      world_.removeCollisionObject(&s.object);
      s.inWorld = false;
    }
    s.shape = MakeShape(shape);
    s.built = shape;
    s.object.setCollisionShape(s.shape.get());
    // The shape's centre is part of the standalone pose and may have changed although the
    // transform did not.
    s.posed = false;
  }
  if (s.mode == ColliderState::Mode::Unbound) {
    Bind(c, want, trigger);
  } else if (s.body && s.body->state_->transform != s.transform) {
    // (A collider on the body's own object sits at the body's origin, as Bind left it.)
    UpdateRelativePose(c);
  }
  if (s.mode == ColliderState::Mode::Standalone) {
    const int layer = c.gameObject().layer;
    if (layer != s.tag.layer) {
      s.tag.layer = layer;
      // Sends the object through the pair filter again under its new layer.
      if (s.inWorld) world_.refreshBroadphaseProxy(&s.object);
    }
  }
}

void BulletWorld::Bind(Collider& c, Rigidbody* body, bool trigger) {
  ColliderState& s = *c.state_;
  s.body = body;
  s.builtTrigger = trigger;
  s.relPosition = Vector3(0);
  s.relRotation = Quaternion(1, 0, 0, 0);
  s.posed = false;
  if (body) {
    UpdateRelativePose(c);
    BodyState& b = *body->state_;
    b.colliders.push_back(&c);
    // Done for triggers too: they carry a share of the mass, so the body needs a rebuild either
    // way.
    Detach(b);
    if (!trigger) {
      // A solid collider needs nothing more here. Rebuild puts its shape into the body, and its
      // own `object` stays out of the world.
      s.mode = ColliderState::Mode::InBody;
      return;
    }
  }
  s.mode = ColliderState::Mode::Standalone;
  s.tag = ObjectTag{};
  s.tag.collider = &c;
  s.tag.body = body;
  s.tag.layer = c.gameObject().layer;
  s.tag.trigger = trigger;
  // A body's trigger is moved by us along with the body, hence kinematic. Without contact response
  // it still gets contact points, which CollectContacts reads, but pushes nothing.
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object.setCollisionFlags(flags);
  s.object.setCollisionShape(s.shape.get());
  s.object.setUserPointer(&s.tag);
  // Scenery sleeps, so it is only tested against bodies that move; a body's trigger is
  // always tested.
  s.object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void BulletWorld::Unbind(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.mode == ColliderState::Mode::Standalone && s.inWorld) {
    world_.removeCollisionObject(&s.object);
    s.inWorld = false;
  }
  if (s.body) {
    BodyState& b = *s.body->state_;
    std::erase(b.colliders, &c);
    // Takes the whole body out, its remaining colliders included, until SyncBody rebuilds it and
    // adds it again.
    Detach(b);
  }
  // The shape itself is kept, so a later Bind can use it again if the collider still has the same
  // dimensions.
  s.mode = ColliderState::Mode::Unbound;
  s.body = nullptr;
  s.posed = false;
}

void BulletWorld::UpdateRelativePose(Collider& c) {
  ColliderState& s = *c.state_;
  if (!s.body) return;
  // From the local values down the tree, not from world poses: a moving body must not look
  // like a changed arrangement because of rounding.
  const Transform& top = *s.body->state_->transform;
  Vector3 p(0);
  Quaternion q(1, 0, 0, 0);
  // Climbs from the collider to just below the body's object, turning the offset into each
  // parent's space. A collider at x = 1 under a parent at x = 2 with scale 3 gives 1, then 2 + 3 *
  // 1 = 5; a body scale of 2 makes that 10 below.
  for (const Transform* t = s.transform; t && t != &top; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  p *= top.lossyScale();
  // An exact comparison will do, because unchanged local values go through the same arithmetic and
  // give the same result.
  if (p != s.relPosition || q != s.relRotation) {
    s.relPosition = p;
    s.relRotation = q;
    // A trigger only shares the mass, which a kinematic body has no use for (it is rebuilt
    // when it turns dynamic); animated hit boxes then cost nothing.
    BodyState& b = *s.body->state_;
    if (s.mode == ColliderState::Mode::InBody || !b.kinematic) Detach(b);
  }
}

void BulletWorld::SyncStandalonePose(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.mode != ColliderState::Mode::Standalone) return;
  const Transform& t = *s.transform;
  // Most colliders stand still: their pose is read again only after their transform (or one
  // above it) changed.
  if (s.posed && s.inWorld && !t.ChangedSince(s.poseStamp)) return;
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  s.poseStamp = Transform::ChangeStamp();
  // The stamp can tell of a change that left the values equal; then Bullet needs no update.
  if (s.posed && s.inWorld && p == s.lastPosition && q == s.lastRotation) return;
  // The transform holds the object's origin, Bullet the shape's centre. For an unrotated object at
  // y = 2 with a centre of (0, 1, 0) the shape goes to y = 3. The centre has already been scaled
  // by the collider.
  const btTransform pose =
      s.built.center == Vector3(0)
          ? ToBt(p, q)
          : ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(s.built.center));
  s.object.setWorldTransform(pose);
  s.object.setInterpolationWorldTransform(pose);
  s.lastPosition = p;
  s.lastRotation = q;
  s.posed = true;
  if (s.inWorld) {
    PoseChanged(s.object);
  } else {
    // The one place where a standalone object enters the world, after its pose is set, so that its
    // first bounds and pairs are made at the right spot.
    world_.addCollisionObject(&s.object);
    s.inWorld = true;
  }
}

// ---- bodies: settings, shape and mass, poses ----

void BulletWorld::SyncBody(Rigidbody& r) {
  BodyState& b = *r.state_;
  // Settings go first, as they can mark the body dirty or its pose outdated. The rebuild may move
  // the centre of mass, which the pose depends on. The body returns to the world last, when mass,
  // shape and pose agree.
  ApplySettings(r);
  if (b.dirty) Rebuild(r);
  SyncBodyPose(r);
  if (!b.inWorld) {
    world_.addRigidBody(&b.body);
    b.inWorld = true;
  }
}

void BulletWorld::ApplySettings(Rigidbody& r) {
  BodyState& b = *r.state_;
  const bool kinematic = r.isKinematic;
  if (!b.configured || kinematic != b.kinematic) {
    // Bullet keeps kinematic and dynamic bodies in different lists, and the pair rules
    // depend on it: the body goes out and comes back in.
    TakeOut(b);
    // The first time through, a velocity already on the body is kept; a later switch between
    // kinematic and dynamic stops it.
    if (b.configured) {
      b.body.setLinearVelocity(btVector3(0, 0, 0));
      b.body.setAngularVelocity(btVector3(0, 0, 0));
    }
    b.configured = true;
    b.dirty = true;
    b.kinematic = kinematic;
    b.tag.dynamic = !kinematic;
    b.halfKickNext = true;
    b.posed = false;
    ApplyMass(b, r.mass);
    if (kinematic) {
      b.body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Forced, because Bullet's plain setter does not leave the DISABLE_DEACTIVATION state a
      // kinematic body was in, and the body would then never sleep.
      b.body.forceActivationState(ACTIVE_TAG);
      b.body.setDeactivationTime(0);
    }
  } else if (!kinematic && r.mass != b.mass) {
    // A mass changed while the body is kinematic is not lost: the switch to dynamic applies r.mass
    // in the branch above.
    ApplyMass(b, r.mass);
  }
  if (r.freezeRotation != b.freezeRotation) {
    b.freezeRotation = r.freezeRotation;
    b.body.setAngularFactor(b.freezeRotation ? 0 : 1);
    // The angular factor only holds off new spin; what the body already has must be cleared.
    if (b.freezeRotation) b.body.setAngularVelocity(btVector3(0, 0, 0));
  }
  const int layer = r.gameObject().layer;
  if (layer != b.tag.layer) {
    b.tag.layer = layer;
    if (b.inWorld) world_.refreshBroadphaseProxy(&b.body);
  }
}

void BulletWorld::ApplyMass(BodyState& b, float mass) {
  b.mass = mass;
  if (b.kinematic) {
    b.body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Bullet reads a mass of 0 as immovable, so zero and negative values become a tiny mass. The
    // inertia grows with it: a unit inertia of 0.1 at 5 kg gives 0.5.
    const float m = std::max(mass, 1e-7f);
    b.body.setMassProps(m, b.unitInertia * m);
  }
  // setMassProps marks massless bodies static; a kinematic body is kinematic only.
  int flags = b.body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body.setCollisionFlags(flags);
  // setMassProps changes only the inertia in the body's own axes; the world-space tensor is
  // derived from it here.
  b.body.updateInertiaTensor();
}

void BulletWorld::Rebuild(Rigidbody& r) {
  BodyState& b = *r.state_;
  // Empties the solids and the compound, which are filled again below, and leaves the body out of
  // the world until SyncBody adds it.
  Detach(b);

  // Every attached collider carries mass in proportion to its volume; only solid ones make
  // the body's shape.
  struct Part {
    Collider* collider;
    btTransform pose;  // the shape's centre in the body's object frame
    float volume;
  };
  std::vector<Part> parts;
  parts.reserve(b.colliders.size());
  for (Collider* c : b.colliders) {
    const ColliderState& s = *c->state_;
    if (!s.shape) continue;
    parts.push_back({c,
                     ToBt(s.relPosition, s.relRotation) *
                         btTransform(btQuaternion::getIdentity(), ToBt(s.built.center)),
                     s.built.Volume()});
  }
  btTransform com = btTransform::getIdentity();
  btVector3 unit(kDefaultUnitInertia, kDefaultUnitInertia, kDefaultUnitInertia);
  // A lone collider needs no weighting: its centre is the centre of mass and its own axes serve as
  // the body's.
  if (parts.size() == 1) {
    com = parts[0].pose;
    parts[0].collider->state_->shape->calculateLocalInertia(1, unit);
  } else if (parts.size() > 1) {
    // A temporary compound, used only to work out the centre of mass and the principal axes. It
    // holds triggers too, so it cannot serve as the body's shape.
    btCompoundShape all(false, static_cast<int>(parts.size()));
    std::vector<btScalar> masses;
    float total = 0;
    for (const Part& p : parts) total += p.volume;
    for (const Part& p : parts) {
      all.addChildShape(p.pose, p.collider->state_->shape.get());
      // The shares add up to 1, so the inertia comes out for 1 kg and ApplyMass can scale it:
      // volumes of 1 and 3 give 0.25 and 0.75.
      masses.push_back(p.volume / total);
    }
    all.calculatePrincipalAxisTransform(masses.data(), com, unit);
  }
  b.centerOfMass = com;
  b.centerOfMassInverse = com.inverse();
  b.centerOfMassIsIdentity = com == btTransform::getIdentity();
  b.unitInertia = unit;

  // Bullet turns a body about its origin, so the shapes are shifted to put the centre of mass
  // there. Two equal boxes at x = 0 and x = 4 have it at 2 and, without a turn of the axes, end up
  // at -2 and 2.
  const btTransform toBody = com.inverse();
  for (const Part& p : parts) {
    if (p.collider->state_->mode == ColliderState::Mode::InBody) {
      b.solids.push_back({p.collider, toBody * p.pose});
    }
  }
  // A single shape that sits on the centre of mass is used directly. `compound` then stays null,
  // and ColliderOf falls back to the first solid.
  if (b.solids.size() == 1 && IsIdentity(b.solids[0].local)) {
    b.body.setCollisionShape(b.solids[0].collider->state_->shape.get());
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (const SolidChild& child : b.solids) {
      b.compound->addChildShape(child.local, child.collider->state_->shape.get());
    }
    b.body.setCollisionShape(b.compound.get());
  }
  b.tag.solid = !b.solids.empty();
  ApplyMass(b, r.mass);
  b.dirty = false;
  // The centre of mass may have moved within the object, so the pose must be written again even if
  // the transform stood still.
  b.posed = false;
}

void BulletWorld::SyncBodyPose(Rigidbody& r) {
  BodyState& b = *r.state_;
  const Transform& t = *b.transform;
  if (b.posed && !t.ChangedSince(b.poseStamp)) return;
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  b.poseStamp = Transform::ChangeStamp();
  if (b.posed && p == b.lastPosition && q == b.lastRotation) return;
  // Bullet's pose is that of the centre of mass. With the object unrotated at x = 5 and the centre
  // at x = 2 within it, the body goes to 7; Step applies the inverse on the way back.
  const btTransform pose = b.centerOfMassIsIdentity ? ToBt(p, q) : ToBt(p, q) * b.centerOfMass;
  b.body.setWorldTransform(pose);
  // A kinematic body keeps its previous pose as the step's start, so Bullet gives it the
  // velocity of the move and it pushes what it meets.
  if (!b.kinematic || !b.posed) b.body.setInterpolationWorldTransform(pose);
  // A sleeping body moved through its transform may hang in the air at the new place, so it has to
  // wake and be simulated again.
  if (!b.kinematic) b.body.activate(true);
  b.lastPosition = p;
  b.lastRotation = q;
  b.posed = true;
  if (b.inWorld) PoseChanged(b.body);
}

void BulletWorld::TakeOut(BodyState& b) {
  if (!b.inWorld) return;
  world_.removeRigidBody(&b.body);
  b.inWorld = false;
}

void BulletWorld::Detach(BodyState& b) {
  // Out of the world and without shapes until Rebuild, so no stale shape can be touched.
  TakeOut(b);
  b.body.setCollisionShape(&b.empty);
  b.compound.reset();
  b.solids.clear();
  b.tag.solid = false;
  b.dirty = true;
}

// ---- the step ----

void BulletWorld::Step(float dt, std::vector<TouchingPair>& touching) {
  touching.clear();
  // Picks up what scripts changed in components and transforms since the last step, before any
  // velocity is touched.
  Sync();
  const btVector3 g = ToBt(gravity_);
  for (Rigidbody* r : bodies_) {
    BodyState& b = *r->state_;
    b.kickedHalf = false;
    b.inContact = false;
    if (b.kinematic || !b.inWorld || !b.body.isActive()) continue;
    btVector3 v = b.body.getLinearVelocity();
    btVector3 w = b.body.getAngularVelocity();
    // The inner clamp ignores negative drag. The outer one makes strong drag stop the body instead
    // of reversing it: 0.5 at a dt of 0.02 keeps 0.99 of the speed, while 80 would give -0.6 and
    // becomes 0.
    v *= std::max(0.f, 1 - std::max(0.f, r->drag) * dt);
    w *= std::max(0.f, 1 - std::max(0.f, r->angularDrag) * dt);
    if (r->useGravity) {
      // Example for a fall from rest with g = -10 and dt = 0.1: the half kick gives -0.5, the step
      // moves the body by -0.05, which is g·dt²/2, and the second half afterwards brings the speed
      // to -1.
      b.kickedHalf = b.halfKickNext;
      v += g * (b.kickedHalf ? dt * 0.5f : dt);
    }
    b.body.setLinearVelocity(v);
    b.body.setAngularVelocity(w);
  }

  // With 0 substeps Bullet makes a single step of the length passed in, so one call here is one
  // step.
  world_.stepSimulation(dt, 0, dt);
  // Has to come before the loop below, which reads the inContact flags it sets.
  CollectContacts(touching);

  for (Rigidbody* r : bodies_) {
    BodyState& b = *r->state_;
    if (b.kinematic || !b.inWorld) continue;
    if (!b.body.isActive()) {
      // When the body wakes, its first step gets the whole kick in advance, as for a body in
      // contact.
      b.halfKickNext = false;
      continue;
    }
    // A body that touched something in this step does not get the second half: it would be added
    // after the solver had run, with no contact to answer it.
    if (b.kickedHalf && !b.inContact) {
      b.body.setLinearVelocity(b.body.getLinearVelocity() + g * (dt * 0.5f));
    }
    b.halfKickNext = !b.inContact;
    const btVector3 w = b.body.getAngularVelocity();
    const float maxW = std::max(0.f, r->maxAngularVelocity);
    // Shortens the spin to the limit and keeps its axis: 20 with a limit of 7 is scaled by 7 / 20.
    if (w.length2() > maxW * maxW) b.body.setAngularVelocity(w * (maxW / w.length()));

    const btTransform& world = b.body.getWorldTransform();
    const btTransform pose = b.centerOfMassIsIdentity ? world : world * b.centerOfMassInverse;
    Transform& t = *b.transform;
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Read back through the transform, since parents can round the values and SyncBodyPose
    // compares exactly.
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    // The body wrote these values itself, so the next sync has nothing to read back.
    b.poseStamp = Transform::ChangeStamp();
  }
  // The bodies have moved since Bullet worked out their bounds, so the next ray cast must refresh
  // them first.
  aabbsStale_ = true;
}

// Finds the component behind a contact point. For a compound the child index is the index into
// `solids`; a body with a single direct shape has no usable index and yields its first solid. Null
// when the body has no solids.
Collider* BulletWorld::ColliderOf(const ObjectTag& tag, int childIndex) const {
  if (tag.collider) return tag.collider;
  if (!tag.body) return nullptr;
  const BodyState& b = *tag.body->state_;
  if (b.solids.empty()) return nullptr;
  if (b.compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < b.solids.size()) {
    return b.solids[static_cast<std::size_t>(childIndex)].collider;
  }
  return b.solids.front().collider;
}

void BulletWorld::CollectContacts(std::vector<TouchingPair>& touching) {
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const ObjectTag* a = TagOf(m->getBody0());
    const ObjectTag* b = TagOf(m->getBody1());
    if (!a || !b) continue;
    // Solid pairs are not reported; they only tell Step which dynamic bodies are in contact.
    // Points with a small gap count here too, so a body at rest does not drop in and out of
    // contact.
    if (!a->trigger && !b->trigger) {
      for (const ObjectTag* t : {a, b}) {
        if (!t->collider && t->body && t->dynamic) t->body->state_->inContact = true;
      }
      continue;
    }
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points for shapes that are merely close; a trigger counts as touched only
      // when the gap is zero or negative.
      if (pt.getDistance() > 0) continue;
      Collider* ca = ColliderOf(*a, pt.m_index0);
      Collider* cb = ColliderOf(*b, pt.m_index1);
      // A pair is added for each of its touching points, so the list can hold duplicates.
      if (ca && cb && ca != cb) touching.emplace_back(ca, cb);
    }
  }
}

// ---- ray casts ----

std::vector<RaycastHit> BulletWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance, int layerMask, bool hitTriggers,
                                             bool nearestOnly) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  // Bad input gives no hits. The negated comparison also catches a maxDistance that is not a
  // number, while an infinite one is allowed and cut down further on.
  if (!std::isfinite(length) || length < 1e-12f || !(maxDistance >= 0) ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    return hits;
  }
  // With autoSyncTransforms off, transforms moved since the last sync are still hit at their old
  // pose. This comes before the bounds check because a sync can make the bounds stale.
  if (structureDirty_ || autoSyncTransforms) Sync();
  if (aabbsStale_) {
    world_.updateAabbs();
    aabbsStale_ = false;
  }
  const Vector3 dir = direction / length;

  // Bullet walks a finite segment; nothing lies beyond the far corner of the world's bounds.
  btVector3 lo, hi;
  broadphase_.getBroadphaseAabb(lo, hi);
  float reach = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                    (corner & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(c - origin));
  }
  // With the farthest corner 30 m away, an infinite maxDistance becomes 31 and one of 5 stays 5.
  // The extra metre keeps rounding from cutting the segment short.
  const float segment = std::min(maxDistance, reach + 1.f);

  // The found list is kept between casts: a game casts many short rays a frame.
  struct Collector final : btBroadphaseRayCallback {
    explicit Collector(std::vector<const btCollisionObject*>& out) : found(out) {}
    std::vector<const btCollisionObject*>& found;
    bool process(const btBroadphaseProxy* proxy) override {
      found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } collect(rayFound_);
  rayFound_.clear();
  const btVector3 d = ToBt(dir);
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to an axis would divide by zero, so Bullet's large constant takes the place
    // of the inverse.
    collect.m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
    collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0;
  }
  collect.m_lambda_max = segment;
  // Finds objects whose bounding boxes the segment crosses; the exact shapes are tested
  // afterwards.
  broadphase_.rayTest(ToBt(origin), ToBt(origin + dir * segment), collect);

  const btVector3 from = ToBt(origin);
  // Turns the ray into the shape's own frame and tests it there. The transpose serves as the
  // inverse because the basis is a pure rotation, so distances stay the same.
  auto test = [&](Collider* c, const btTransform& pose) {
    const ColliderState& s = *c->state_;
    if (s.builtTrigger && !hitTriggers) return;
    // Goes by the collider's own object, which can be on another layer than its body.
    if (!LayerMask(layerMask).Contains(c->gameObject().layer)) return;
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    // `pose` already includes the centre, so leaving it in the shape would count the offset twice.
    ColliderShape centred = s.built;
    centred.center = Vector3(0);
    float distance = 0;
    Vector3 normal(0);
    if (!RaycastShape(centred, ToGlm(toLocal * (from - pose.getOrigin())), ToGlm(toLocal * d),
                      maxDistance, distance, normal)) {
      return;
    }
    RaycastHit hit;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = ToGlm(pose.getBasis() * ToBt(normal));
    hit.collider = c;
    hit.transform = &c->transform();
    hit.rigidbody = s.body;
    hits.push_back(hit);
  };
  for (const btCollisionObject* o : collect.found) {
    const ObjectTag* tag = TagOf(o);
    if (!tag) continue;
    if (tag->collider) {
      test(tag->collider, o->getWorldTransform());
    } else if (tag->body) {
      // Bullet holds one box for the whole body, so each solid is tested on its own, and one body
      // can give several hits.
      const BodyState& b = *tag->body->state_;
      for (const SolidChild& child : b.solids)
        test(child.collider, b.body.getWorldTransform() * child.local);
    }
  }
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  // Candidates do not come in order of distance, so the nearest is known only after all are tested
  // and sorted.
  if (nearestOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace engine::detail
