// Physics: scene queries and settings of the current world's physics (ray casts against layer
// masks, gravity, layer collision rules). Queries see colliders as of the last physics step,
// plus colliders switched on since; call SyncTransforms (or switch autoSyncTransforms on) to
// make them see transforms the game moved after the step.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One ray hit. The pointers are valid during the current frame (until deferred destroys run);
// keep a Ref to hold on to what was hit.
struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // unit, pointing out of the hit collider
  float distance = 0;       // metres from the ray's origin
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the hit collider's transform
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, or null
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Metres per second squared; (0, -9.81, 0) by default.
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // The nearest collider on a layer of `layerMask` that the ray enters within `maxDistance`
  // metres (`direction` need not be unit length; a zero direction hits nothing). Rays that
  // start inside a collider do not hit it; triggers are hit only with `hitTriggers`.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                      bool hitTriggers = false);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                      bool hitTriggers = false);
  // Every collider the ray enters, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity,
                                            int layerMask = LayerMask::kEverything,
                                            bool hitTriggers = false);

  // Colliders on layers `a` and `b` neither collide nor trigger each other while ignored.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Gives the physics the transforms as they are now (otherwise done at each physics step).
  static void SyncTransforms();
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
};

}  // namespace engine
