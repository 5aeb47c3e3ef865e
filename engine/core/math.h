// Vector, rotation and colour types of the runtime, with the conventions the game expects:
// y is up, z is forward, x is right; angles at the API are degrees; Euler angles apply
// z, then x, then y (roll, pitch, yaw), so a yaw of +90 turns forward (0,0,1) into (1,0,0).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline Vector3 Forward() {
  return {0, 0, 1};
}
inline Vector3 Up() {
  return {0, 1, 0};
}
inline Vector3 Right() {
  return {1, 0, 0};
}

// Degrees in, rotation out; see the file comment for the order.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}
// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into `q`.
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible;
// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
float Distance(const Vector3& a, const Vector3& b);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
bool Approximately(float a, float b);
// Angle in degrees wrapped to (-180, 180].
float WrapAngle(float degrees);

}  // namespace math
}  // namespace engine
