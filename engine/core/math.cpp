/*
 * Implements the rotation, angle and interpolation helpers. Euler and ToEuler are a pair: both
 * assume the order Ry * Rx * Rz, so a change to one needs the same change in the other. Vectors
 * too short to have a direction are caught before the division and give a defined result instead
 * of NaN.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Extrapolates when t is outside 0 to 1, unlike the float Lerp below, which clamps t.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-9f) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward());
}

namespace {
float Normalize360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // Folds values just under 360 to 0, so rounding noise such as -0.00001 reads as 0 and not as
  // nearly a full turn.
  if (r >= 360.f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its elements.
  const glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  // Near a pitch of 90 degrees cos(x), a factor of all four elements read here, nears zero, and
  // the two angles would be noise.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Normalize360(x * kRad2Deg), Normalize360(y * kRad2Deg), Normalize360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / len;
  Vector3 u = up;
  // An up parallel to the view has a zero cross product and gives no right axis, so another axis
  // stands in.
  if (glm::length(glm::cross(u, f)) < 1e-6f) {
    u = std::abs(f.y) < 0.99f ? Up() : Forward();
  }
  const Vector3 r = glm::normalize(glm::cross(u, f));
  const Vector3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence abs; min stops rounding above 1 from making acos return
  // NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return 2.f * std::acos(d) * kRad2Deg;
}

float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}
float Clamp01(float v) {
  return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
  return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len < 1e-9f) return target;
  return current + d / len * maxDistance;
}
bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
float WrapAngle(float degrees) {
  // 270 becomes 450, then 90, then -90; -180 gives 0 here and is lifted to 360, so it comes out as
  // 180.
  float r = std::fmod(degrees + 180.f, 360.f);
  if (r <= 0) r += 360.f;
  return r - 180.f;
}

}  // namespace math
}  // namespace engine
