// The built-in player's aiming math: it models the bow exactly. The arrow leaves the nocking
// point towards the aim point, both fixed in the camera's frame, at the bow's speed, and falls
// under gravity on the closed-form parabola the physics follows in free flight.
//
// Angles are degrees, distances metres, times seconds of game time, speeds metres per second,
// drags pixels. Pure functions.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace game::aim {

// A view direction of the bow's camera: yaw about the world's vertical axis (positive turns
// right) and elevation above the horizon (positive up). The camera never rolls.
struct ViewAngles {
  float yaw = 0;
  float elevation = 0;
};

// The angles of a direction (need not be unit length; a zero direction gives zeros).
ViewAngles AnglesOf(const engine::Vector3& direction);
// The camera rotation that looks along `view`.
engine::Quaternion RotationOf(const ViewAngles& view);

// The bow as it launches: the camera's position, the nocking and aim points in the camera's
// own frame (the arrow flies from the first towards the second), launch speed (m/s) and
// the downward pull of gravity (m/s², positive).
struct Launcher {
  engine::Vector3 eye{0, 0, 0};
  engine::Vector3 rope{0, 0, 0};
  engine::Vector3 aimPoint{0, 0, 1};
  float speed = 30;
  float gravity = 9.81f;
};

// One arrow's flight: the view it is loosed from, where it starts and with what velocity.
struct Flight {
  ViewAngles view;
  engine::Vector3 start{0, 0, 0};
  engine::Vector3 velocity{0, 0, 0};
  // Seconds from launch until it reaches the target it was solved for.
  float seconds = 0;
};

// The flight loosed from `view`.
Flight FlightFrom(const Launcher& bow, const ViewAngles& view);
// Where the flight is `t` seconds after launch.
engine::Vector3 PositionAt(const Flight& flight, float gravity, float t);

// Where the target is `t` seconds after launch.
using TargetPath = std::function<engine::Vector3(float t)>;
// The flatter of the two flights that meet the target, or none when it is out of reach.
std::optional<Flight> Solve(const Launcher& bow, const TargetPath& target);
std::optional<Flight> Solve(const Launcher& bow, const engine::Vector3& target);

// Finger travel that turns the view by `delta` when the bow turns `sensitivity` degrees per
// pixel per second of a frame lasting `frameSeconds`.
engine::Vector2 DragFor(const ViewAngles& delta, float sensitivity, float frameSeconds);

}  // namespace game::aim
