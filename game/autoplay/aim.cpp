/*
 * Finds the view from which an arrow meets a moving target, and the finger drag that turns the
 * camera there. AnglesOf and RotationOf convert between directions, view angles and camera
 * rotations; FlightFrom and PositionAt run the bow forwards, and Solve runs it backwards by
 * refining a guess with LaunchDirection. Nothing is kept between calls.
 */
#include "game/autoplay/aim.h"

#include <cmath>

namespace game::aim {
namespace {

constexpr int kSolveIterations = 32;
constexpr float kAngleConverged = 1e-4f;  // degrees
constexpr float kMaxElevation = 85;

// The flatter launch direction (unit) that carries an arrow from the origin to `to`, and
// its flight time; none when `to` is out of reach or straight above or below.
std::optional<engine::Vector3> LaunchDirection(const engine::Vector3& to, float speed,
                                               float gravity, float& seconds) {
  // Launching at angle a with speed v reaches height y at horizontal distance d for two values of
  // tan(a); the minus sign before the root picks the flatter. For v = 30, gravity 9.81, d = 30 and
  // y = 0, the angle is about 9.5 degrees and the flight lasts about 1.01 s.
  const float distance = std::sqrt(to.x * to.x + to.z * to.z);
  if (distance < 1e-3f) return std::nullopt;
  // Without gravity the path is a straight line, and the formula below would divide by zero.
  if (gravity <= 0) {
    seconds = glm::length(to) / speed;
    return glm::normalize(to);
  }
  const float s2 = speed * speed;
  const float disc = s2 * s2 - gravity * (gravity * distance * distance + 2 * to.y * s2);
  if (disc < 0) return std::nullopt;
  const float angle = std::atan((s2 - std::sqrt(disc)) / (gravity * distance));
  seconds = distance / (speed * std::cos(angle));
  // Scales x and z so that their combined length is cos(angle), which keeps the result a unit
  // vector.
  const float across = std::cos(angle) / distance;
  return engine::Vector3(to.x * across, std::sin(angle), to.z * across);
}

}  // namespace

ViewAngles AnglesOf(const engine::Vector3& direction) {
  // Yaw is measured from +z towards +x, so (1, 0, 0) gives yaw 90 and elevation 0.
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (horizontal == 0 && direction.y == 0) return {};
  return {std::atan2(direction.x, direction.z) * engine::math::kRad2Deg,
          std::atan2(direction.y, horizontal) * engine::math::kRad2Deg};
}

engine::Quaternion RotationOf(const ViewAngles& view) {
  // Pitching about the camera's right axis by a positive angle looks down.
  return engine::math::Euler(-view.elevation, view.yaw, 0);
}

Flight FlightFrom(const Launcher& bow, const ViewAngles& view) {
  const engine::Quaternion rotation = RotationOf(view);
  Flight flight;
  flight.view = view;
  flight.start = bow.eye + rotation * bow.rope;
  const engine::Vector3 along = bow.aimPoint - bow.rope;
  // When rope and aim point coincide there is no direction to normalise, and the velocity stays
  // zero.
  if (glm::length(along) > 0) flight.velocity = rotation * glm::normalize(along) * bow.speed;
  return flight;
}

engine::Vector3 PositionAt(const Flight& flight, float gravity, float t) {
  return flight.start + flight.velocity * t + engine::Vector3(0, -0.5f * gravity * t * t, 0);
}

std::optional<Flight> Solve(const Launcher& bow, const TargetPath& target) {
  const engine::Vector3 along = bow.aimPoint - bow.rope;
  if (glm::length(along) <= 0 || bow.speed <= 0) return std::nullopt;
  const engine::Vector3 localDirection = glm::normalize(along);
  ViewAngles view = AnglesOf(target(0) - bow.eye);
  float seconds = glm::length(target(0) - bow.eye) / bow.speed;
  bool converged = false;
  // The nocking point moves with the view and the target with the flight time, so the view
  // and the time are refined together until neither changes.
  for (int i = 0; i < kSolveIterations && !converged; ++i) {
    const engine::Quaternion rotation = RotationOf(view);
    const engine::Vector3 start = bow.eye + rotation * bow.rope;
    const float lastSeconds = seconds;
    const auto wanted = LaunchDirection(target(seconds) - start, bow.speed, bow.gravity, seconds);
    if (!wanted) return std::nullopt;
    const ViewAngles want = AnglesOf(*wanted);
    const ViewAngles have = AnglesOf(rotation * localDirection);
    // The arrow need not leave along the view axis, so the view is corrected by the error of the
    // launch direction rather than set to the wanted angles.
    const float dYaw = engine::math::WrapAngle(want.yaw - have.yaw);
    const float dElevation = want.elevation - have.elevation;
    view.yaw = engine::math::WrapAngle(view.yaw + dYaw);
    view.elevation += dElevation;
    if (std::abs(view.elevation) > kMaxElevation) return std::nullopt;
    converged = std::abs(dYaw) < kAngleConverged && std::abs(dElevation) < kAngleConverged &&
                std::abs(seconds - lastSeconds) < 1e-5f;
  }
  Flight flight = FlightFrom(bow, view);
  flight.seconds = seconds;
  return flight;
}

std::optional<Flight> Solve(const Launcher& bow, const engine::Vector3& target) {
  return Solve(bow, [target](float) { return target; });
}

engine::Vector2 DragFor(const ViewAngles& delta, float sensitivity, float frameSeconds) {
  // At sensitivity 30 and 0.02 s frames a pixel turns 0.6 degrees, so a 6 degree turn takes 10
  // pixels.
  const float degreesPerPixel = sensitivity * frameSeconds;
  if (degreesPerPixel <= 0) return {0, 0};
  return {delta.yaw / degreesPerPixel, delta.elevation / degreesPerPixel};
}

}  // namespace game::aim
