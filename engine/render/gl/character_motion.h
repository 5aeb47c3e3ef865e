// CharacterMotion: how an animator's state shows on a figure built from primitives. The
// figures have no skeletons, so the renderer sways, bounces, tilts and squashes the whole
// figure (every mesh below the animated object) about its feet, by the motion its clip names:
// walking bobs and rolls, idling breathes, a couple leans in with a heartbeat, reactions jump,
// shake, slump, fall, float or recoil. Game state is never touched; the motion exists only in
// the drawn picture.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/math.h"

namespace engine::gl {

// The pose offset at one moment, in the animated object's own axes about its origin (the
// feet): x right, y up, z forward; world units and degrees.
struct PoseMotion {
  Vector3 offset{0, 0, 0};
  Vector3 eulerDegrees{0, 0, 0};  // x: + leans forward, y: turns right, z: rolls
  Vector3 scale{1, 1, 1};
};

// The motion of `pose`. Looping motions repeat a whole number of times per pass, so a looping
// state flows on without a jump from one pass to the next.
PoseMotion MotionFor(const AnimatorPose& pose);

// The matrix that applies `motion` in the object's own space (translate · rotate · scale).
Matrix4 MotionMatrix(const PoseMotion& motion);

}  // namespace engine::gl
