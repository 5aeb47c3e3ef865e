/*
 * Computes a procedural offset, tilt and scale for a figure from its animator pose, and builds the
 * matrix that applies them. Repeating styles are driven by a phase counted in cycles, while
 * one-off reactions follow the normalized time of the pass directly. Nothing is stored between
 * calls, so the same pose gives the same motion.
 */
#include "engine/render/gl/character_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {
namespace {

// Cycles per second each looping style aims for; a pass holds a whole number of them.
float CyclesPerSecond(MotionStyle style) {
  switch (style) {
    case MotionStyle::Walk:
      return 0.9f;  // one cycle is two steps
    case MotionStyle::Idle:
      return 0.4f;
    case MotionStyle::Couple:
      return 1.2f;
    case MotionStyle::Dance:
      return 1.0f;
    case MotionStyle::Jump:
      return 1.6f;
    case MotionStyle::Shake:
      return 5.0f;
    case MotionStyle::Slump:
      return 0.5f;
    case MotionStyle::Float:
      return 0.6f;
    case MotionStyle::Bow:
      return 0.5f;
    default:
      // Still, Fall, Recoil and Lunge end up here; MotionFor does not use the phase for them.
      return 1.0f;
  }
}

// 0..1 of a cycle, a whole number of cycles per pass.
float Phase(const AnimatorPose& pose, MotionStyle style) {
  const float t = std::clamp(pose.normalizedTime, 0.f, 1.f);
  // Time divided by the fraction done recovers the length of the pass. Near the start that
  // quotient is unreliable, so 1 second stands in; the phase is close to zero there anyway.
  const float length = t > 1e-3f ? pose.time / t : 1.f;
  // At 1.5 seconds and half way, the pass lasts 3 seconds; Walk then wants 2.7 cycles, gets 3, and
  // the phase is 1.5.
  const float cycles = std::max(1.f, std::round(length * CyclesPerSecond(style)));
  return t * cycles;
}

float Wave(float phase) {
  return std::sin(2 * math::kPi * phase);
}

// A smooth rise from 0 to 1 over the first `share` of a pass.
float EaseIn(float t, float share) {
  const float x = std::clamp(t / share, 0.f, 1.f);
  return x * x * (3 - 2 * x);
}

}  // namespace

PoseMotion MotionFor(const AnimatorPose& pose) {
  const MotionStyle style = pose.motion;
  const float p = Phase(pose, style);
  const float t = std::clamp(pose.normalizedTime, 0.f, 1.f);
  PoseMotion m;
  switch (style) {
    case MotionStyle::Still:
      break;
    case MotionStyle::Idle:
      m.eulerDegrees.z = 3 * Wave(p);
      m.scale.y = 1 + 0.025f * (0.5f + 0.5f * Wave(p * 2));
      break;
    case MotionStyle::Walk:
      // The absolute value gives two bobs per cycle, one for each step, while the roll swings once
      // to each side.
      m.offset.y = 0.09f * std::abs(Wave(p));
      m.eulerDegrees = {5, 0, 7 * Wave(p)};
      break;
    case MotionStyle::Couple: {
      // The fourth power narrows the sine into a short pulse: 1 at the peak, but only 0.0625 at
      // the midpoint.
      const float beat = std::pow(0.5f + 0.5f * Wave(p), 4.f);
      m.eulerDegrees.x = 14;
      m.offset.y = 0.05f * beat;
      m.scale = Vector3(1 + 0.1f * beat);
      break;
    }
    case MotionStyle::Dance:
      m.offset.y = 0.16f * std::abs(Wave(p * 2));
      m.eulerDegrees = {0, 30 * Wave(p), 10 * Wave(p * 2)};
      break;
    case MotionStyle::Jump: {
      // Half the phase under an absolute value makes one hop per cycle, touching the ground at
      // whole phases.
      const float hop = std::abs(Wave(p / 2));
      m.offset.y = 0.3f * hop;
      // Squashed at the landing, stretched in the air.
      m.scale = {1 + 0.08f * (1 - hop), 0.88f + 0.2f * hop, 1 + 0.08f * (1 - hop)};
      break;
    }
    case MotionStyle::Shake:
      m.offset.x = 0.05f * Wave(p);
      m.eulerDegrees = {12, 0, 6 * Wave(p)};
      break;
    case MotionStyle::Slump:
      m.eulerDegrees = {22, 0, 4 * Wave(p)};
      m.scale.y = 0.88f;
      break;
    case MotionStyle::Fall:
      // Tips backwards over the first 35% of the pass, then holds that pose to the end.
      m.eulerDegrees.x = -75 * EaseIn(t, 0.35f);
      m.offset.z = -0.3f * EaseIn(t, 0.35f);
      break;
    case MotionStyle::Float:
      m.offset.y = 0.35f + 0.12f * Wave(p);
      m.eulerDegrees.z = 5 * Wave(p / 2);
      break;
    case MotionStyle::Bow:
      m.eulerDegrees.x = 12 + 18 * (0.5f + 0.5f * Wave(p));
      break;
    case MotionStyle::Recoil: {
      // Rises to 1 in the first fifth and eases back to 0 over the rest; both branches give 1 at t
      // = 0.2, so there is no jump.
      const float knock = t < 0.2f ? EaseIn(t, 0.2f) : 1 - EaseIn(t - 0.2f, 0.8f);
      m.eulerDegrees.x = -35 * knock;
      m.offset.z = -0.25f * knock;
      break;
    }
    case MotionStyle::Lunge: {
      // Back over the first half, then forward past upright.
      const float swing = std::sin(2 * math::kPi * t);
      m.eulerDegrees.x = -18 * swing;
      m.offset.z = 0.1f * -swing;
      break;
    }
  }
  return m;
}

Matrix4 MotionMatrix(const PoseMotion& motion) {
  // Scale acts on a point first, so squashing follows the figure's own axes, and the tilt pivots
  // about the origin before the offset moves it.
  Matrix4 m = glm::translate(Matrix4(1), motion.offset);
  m *= glm::mat4_cast(math::Euler(motion.eulerDegrees));
  return glm::scale(m, motion.scale);
}

}  // namespace engine::gl
