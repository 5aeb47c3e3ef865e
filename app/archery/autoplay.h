// The built-in player: wins the loaded level through the game's own input, as a person
// would. It taps the menu's Play button, taps the emoji button of the current target, and
// for each shot presses on a free spot of the screen, drags to turn the view onto the
// chosen character (leading it when it walks, waiting while another character or scenery
// stands in the line of fire), holds a moment and lets go. Couples are made by hitting two
// characters of the target's types with the same emoji; when an earlier hit left a stray
// holder of that emoji, the player lets the resulting couple play out (every character
// drops its emoji afterwards) and tries again. A turn wider than one swipe of the screen
// is made in two gestures, the first one loosing its arrow high into the sky.
//
// The aiming math (aim:: below) models the bow exactly: the arrow leaves the nocking point
// towards the aim point, both fixed in the camera's frame, at the bow's speed and falls
// under gravity on the closed-form parabola the physics follows in free flight.
//
// Angles are degrees, distances metres, times seconds of game time, screen positions pixels
// (bottom-left origin). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace archery {

namespace aim {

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

}  // namespace aim

struct AutoplayOptions {
  // Game seconds after which the player gives up.
  double timeLimitSeconds = 300;
  // Receives each line of the report (one per shot, and the verdict); default: stdout.
  std::function<void(const std::string&)> print;
};

struct AutoplayResult {
  bool won = false;
  int shots = 0;
  int targetsCompleted = 0;
  int targetCount = 0;
  double seconds = 0;  // game time from the first step to the end
};

class AutoplayBrain;

// The player over one loaded level (the shell and the level scene present, menu up).
class Autoplay {
 public:
  explicit Autoplay(AutoplayOptions options = {});
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Looks at the game after the last frame and queues the input of the next one. False once
  // the level is won (the win panel up) or the time limit has passed.
  bool Step();
  const AutoplayResult& result() const;

 private:
  std::unique_ptr<AutoplayBrain> brain_;
};

// Plays the loaded level in `world` until won or out of time: Step, Tick, repeated.
AutoplayResult RunAutoplay(engine::World& world, const AutoplayOptions& options = {});

}  // namespace archery
