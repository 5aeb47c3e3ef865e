// CharacterMotion: how an animator's state shows on a figure built from primitives. The
// figures have no skeletons, so the renderer sways, bounces, tilts and squashes the whole
// figure (every mesh below the animated object) about its feet, by a motion picked from the
// state's name: walking bobs and rolls, idling breathes, a couple leans in with a heartbeat,
// reactions jump, shake, slump, fall, float or recoil. Game state is never touched; the
// motion exists only in the drawn picture.
#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/math.h"

namespace engine::gl {

enum class MotionStyle {
  Still,   // no motion (unknown states, the bow's own animation)
  Idle,    // a slow breath and sway
  Walk,    // a bob per step and a roll from foot to foot
  Couple,  // leaning in towards the partner with a heartbeat pulse
  Dance,   // bouncing while twisting from side to side
  Jump,    // hops with squash and stretch (clapping, cheering, laughing)
  Shake,   // leaning forward, shaking fast (fighting)
  Slump,   // bent forward, shrunk, rocking slowly (sad, sick)
  Fall,    // tipping over backwards and staying down (scared)
  Float,   // lifted off the ground, bobbing (flying, rising)
  Bow,     // bowing forward and back (praying)
  Recoil,  // knocked back, then recovering (hit)
  Lunge,   // winding back, then lunging forward (throwing, eating)
};

// The motion style a state's name asks for (case-insensitive keywords; "Idle" wins over the
// mood in names such as "ScareIdle").
MotionStyle StyleOf(std::string_view state);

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
