/*
 * Predicts where characters and a loosed arrow will be, and compares the two. FeetAt extends a
 * walk in a straight line and is the base of both PathOf, which gives a moving aim point, and
 * Obstruction, which tests a flight against bodies and scenery. MissOf measures a flight against
 * such a path. Flight times count from launch but character positions from the moment of the look,
 * so `delay` is added whenever a body is placed. Nothing is kept between calls.
 */
#include "game/autoplay/line_of_fire.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace game::autoplay {
namespace {

using engine::Vector3;

// How far the path must stay from bystanders beyond their radius and the arrow's reach
// across (its trigger's half width, turned on its corner), and from scenery (parallel rays
// this far off the path).
constexpr float kBystanderMargin = 0.05f;
constexpr float kSceneryClearance = 0.12f;
constexpr float kPathStepSeconds = 0.02f;
constexpr float kBodySampleSpacing = 0.05f;  // metres of path
constexpr const char* kSceneryTag = "Decore";

// Distance from `p` to the vertical axis segment of the standing capsule of `body`.
float DistanceToBody(const Vector3& p, const Vector3& feet, const SeenCharacter& body) {
  // The axis ends one radius short of the feet and of the crown, so comparing the distance with a
  // radius tests the rounded capsule. With centre 0.9, height 1.8 and radius 0.3 it runs from 0.3
  // to 1.5 above the feet; a point at 1.7 is measured from 1.5.
  const float low = feet.y + body.bodyCentre - body.bodyHeight / 2 + body.bodyRadius;
  const float high = feet.y + body.bodyCentre + body.bodyHeight / 2 - body.bodyRadius;
  const Vector3 axis(feet.x, engine::math::Clamp(p.y, low, high), feet.z);
  return glm::length(p - axis);
}

}  // namespace

Vector3 FeetAt(const SeenCharacter& c, float t) {
  const Vector3 now = c.feet;
  if (!c.walking) return now;
  const Vector3 v = c.velocity;
  const float speed = glm::length(v);
  // Also keeps the division by speed below away from zero.
  if (speed < 0.05f) return now;
  float travel = speed * t;
  const float remaining = c.walkLeft;
  // At 2 m/s for 1.5 s the walk would cover 3 m, but with 1 m left it stops at 1 m. A walkLeft
  // that is not finite sets no limit.
  if (std::isfinite(remaining)) travel = std::min(travel, remaining);
  return now + v / speed * travel;
}

bool Engaged(const SeenLevel& level, const SeenCharacter& c) {
  const SeenCharacter* partner = level.PartnerOf(c);
  if (!partner) return false;
  if (c.pairing) return true;
  // Without the pairing mark a partner alone is not enough: both must hold the same emoji, and not
  // None.
  return c.emoji && c.emoji->emojiName != EmojiName::None && partner->emoji == c.emoji;
}

std::optional<aim::Launcher> LauncherOf(const SeenBow& bow) {
  engine::Camera* camera = bow.camera.get();
  if (!camera || !bow.rope || !bow.aimPoint) return std::nullopt;
  const engine::Transform& eye = camera->transform();
  // The conjugate inverts a unit rotation. Both points end up relative to the camera, so the
  // launcher can be evaluated for views other than the current one.
  const engine::Quaternion toLocal = glm::conjugate(eye.rotation());
  aim::Launcher launcher;
  launcher.eye = eye.position();
  launcher.rope = toLocal * (*bow.rope - launcher.eye);
  launcher.aimPoint = toLocal * (*bow.aimPoint - launcher.eye);
  launcher.speed = bow.arrowSpeed;
  // The aiming math takes gravity as a positive downward pull: a world y of -10 becomes 10, and an
  // arrow that does not fall gets 0.
  launcher.gravity = bow.arrowFalls ? -engine::Physics::gravity().y : 0;
  return launcher;
}

aim::ViewAngles ViewOf(const SeenBow& bow) {
  engine::Camera* camera = bow.camera.get();
  // Without a camera this gives default angles, not an error; LauncherOf is what reports the
  // missing camera.
  return camera ? aim::AnglesOf(camera->transform().forward()) : aim::ViewAngles{};
}

float FrameSeconds() {
  // The floor of one millisecond keeps the result above zero even when no game time has passed.
  return std::max(1e-3f, static_cast<float>(engine::Time::deltaTime()));
}

// Works in three passes: find when the arrow touches the victim, test bystanders up to then, then
// cast rays for scenery over the same stretch. If the victim is never touched, the whole flight is
// tested. Bystanders come first, so they are the reason given when both are in the way.
std::string_view Obstruction(const aim::Flight& flight, float gravity, float arrowReach,
                             const SeenCharacter& victim,
                             const std::vector<const SeenCharacter*>& everyone, float delay) {
  // The victim catches the arrow as soon as the arrow touches it; what lies behind matters
  // nothing.
  float end = flight.seconds;
  for (float t = 0; t <= flight.seconds; t += 0.005f) {
    if (DistanceToBody(aim::PositionAt(flight, gravity, t), FeetAt(victim, delay + t), victim) <
        victim.bodyRadius + arrowReach) {
      end = t;
      break;
    }
  }
  // Fine enough that a body the path grazes cannot fall between two samples.
  const float speed = std::max(1.f, glm::length(flight.velocity));
  // At 20 m/s a sample falls every 0.0025 s. The speed floor of 1 m/s caps the step at 0.05 s and
  // avoids dividing by zero.
  const float sampleStep = kBodySampleSpacing / speed;
  // Running one step past `end`, with the arrow's time clamped, makes sure the end point itself is
  // sampled.
  for (float t = 0; t <= end + sampleStep; t += sampleStep) {
    const Vector3 p = aim::PositionAt(flight, gravity, std::min(t, end));
    for (const SeenCharacter* other : everyone) {
      // The victim is recognised by address, so `everyone` must point to the same object; a copy
      // would count as a bystander.
      if (other == &victim) continue;
      if (DistanceToBody(p, FeetAt(*other, delay + t), *other) <
          other->bodyRadius + arrowReach + kBystanderMargin) {
        return "a bystander";
      }
    }
  }
  const Vector3 heading =
      glm::length(flight.velocity) > 0 ? glm::normalize(flight.velocity) : engine::math::Forward();
  Vector3 side = glm::cross(engine::math::Up(), heading);
  // A vertical heading has no sideways direction of its own, so a fixed one stands in.
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : engine::math::Right();
  const Vector3 offsets[] = {Vector3(0), side * kSceneryClearance, -side * kSceneryClearance,
                             engine::math::Up() * kSceneryClearance,
                             -engine::math::Up() * kSceneryClearance};
  // The curve is tested as short straight chords, 0.4 m each at 20 m/s. Each ray is only as long
  // as its chord, so scenery behind the victim does not count.
  for (float t = 0; t < end; t += kPathStepSeconds) {
    const float next = std::min(end, t + kPathStepSeconds);
    const Vector3 a = aim::PositionAt(flight, gravity, t);
    const Vector3 b = aim::PositionAt(flight, gravity, next);
    const float length = glm::length(b - a);
    if (length <= 0) continue;
    for (const Vector3& offset : offsets) {
      for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
               a + offset, b - a, length, engine::LayerMask::kEverything, true)) {
        // Every hit on the chord is examined, because colliders without the tag may lie in front
        // of scenery and do not block the shot.
        if (hit.collider && hit.collider->gameObject().CompareTag(kSceneryTag)) return "scenery";
      }
    }
  }
  return {};
}

// Samples every 2 ms and takes both figures from the one closest moment, not the smallest of each.
// With a negative horizon nothing is sampled and both stay infinite.
Miss MissOf(const aim::Flight& flight, float gravity, const aim::TargetPath& target,
            float horizon) {
  Miss best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (float t = 0; t <= horizon; t += 0.002f) {
    const Vector3 d = aim::PositionAt(flight, gravity, t) - target(t);
    const float distance = glm::length(d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best.across = std::sqrt(d.x * d.x + d.z * d.z);
      best.height = std::abs(d.y);
    }
  }
  return best;
}

aim::TargetPath PathOf(const SeenCharacter& victim, float delay, Vector3 eye, AimSpot spot) {
  const SeenCharacter* c = &victim;
  Vector3 sight = c->feet - eye;
  sight.y = 0;
  const Vector3 side = glm::length(sight) > 1e-4f
                           ? glm::normalize(glm::cross(engine::math::Up(), sight))
                           : engine::math::Right();
  // The offset is fixed from the line of sight at the time of the call and does not turn as the
  // victim walks. Spot {0.2, 0.35} with a body centre at 0.9 aims 1.25 m above the feet and 0.2 m
  // to the side.
  const Vector3 offset = side * spot.side + Vector3(0, c->bodyCentre + spot.up, 0);
  return [c, offset, delay](float t) { return FeetAt(*c, delay + t) + offset; };
}

}  // namespace game::autoplay
