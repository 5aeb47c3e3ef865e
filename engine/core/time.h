// Frame time as the game sees it. Game time is scaled by timeScale; unscaled and real time
// are not. All values are seconds. Read on the main thread; the world updates them once per
// frame (and deltaTime reads the fixed step inside FixedUpdate).
#pragma once

#include <cstdint>

namespace engine {
namespace detail {
struct TimeState {
  double time = 0;
  float deltaTime = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  double realtime = 0;
  std::uint64_t frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  float maximumDeltaTime = 1.f / 3.f;
  bool inFixedStep = false;
};
}  // namespace detail

class Time {
 public:
  static double time() { return s_.time; }  // game time since start
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static double unscaledTime() { return s_.unscaledTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static double realtimeSinceStartup() { return s_.realtime; }
  static std::uint64_t frameCount() { return s_.frameCount; }
  static float timeScale() { return s_.timeScale; }
  // Negative values are taken as 0 (the game pauses, real-time waits go on).
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static double fixedTime() { return s_.fixedTime; }
  // Longest game-time step of one frame, so a stall does not explode the physics.
  static float maximumDeltaTime() { return s_.maximumDeltaTime; }

  using State = detail::TimeState;

 private:
  friend class World;
  static inline detail::TimeState s_{};
};

}  // namespace engine
