// WindowPlayer: the game in a window. It opens the SDL2/OpenGL window and plugs its
// renderer, input and (when a device opens) SDL2_mixer sound into a world, keeps the game's
// screen size and density equal to the window's, and runs the frames: on the wall clock at
// the display's pace for a person's play, or on a manual clock of 1/60 s a frame when it
// takes a screenshot (the same run gives the same picture) or the built-in player plays
// (its aim is worked out for steady frames). Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace engine::gl {
class GlRenderBackend;
class SdlInputBackend;
class Window;
}  // namespace engine::gl

namespace archery {

struct WindowPlayerOptions {
  int width = 540;  // window pixels; portrait like a phone held upright
  int height = 960;
  // Set: write the window's picture here after `screenshotAt` seconds of game time from the
  // start of Run (loading not counted), and stop.
  std::filesystem::path screenshot;
  double screenshotAt = 1;
  // Steady 1/60 s frames on the manual clock, still paced to real time on screen.
  bool fixedStep = false;
};

class WindowPlayer {
 public:
  // Null, with the reason logged, when there is no display or no window can be made; the
  // caller then runs headless.
  static std::unique_ptr<WindowPlayer> Open(const WindowPlayerOptions& options);
  ~WindowPlayer();
  WindowPlayer(const WindowPlayer&) = delete;
  WindowPlayer& operator=(const WindowPlayer&) = delete;

  // The clock the world should be made with (see the file comment).
  std::unique_ptr<engine::Clock> MakeClock() const;
  // Plugs the window into `world` (which becomes the one drawn) and reports the screen.
  // The player must outlive `world`.
  bool Attach(engine::World& world);
  // Runs frames until the window closes, `limits` are reached, the process is signalled or
  // the screenshot is taken. `eachFrame`, when given, is called before the first frame and
  // after every frame until it returns false (the run goes on without it).
  engine::RunEnd Run(engine::World& world, const engine::RunLimits& limits,
                     std::function<bool()> eachFrame = {});
  // After Run with a screenshot: whether the picture was written.
  bool screenshotWritten() const;
  // Writes the picture of the next frame drawn to `file` (PNG) and goes on playing (a
  // scenario's screenshot step); one asked for before that frame replaces it.
  void Screenshot(const std::filesystem::path& file);

 private:
  WindowPlayer() = default;
  void Pace();

  WindowPlayerOptions options_;
  std::unique_ptr<engine::gl::Window> window_;
  std::unique_ptr<engine::gl::SdlInputBackend> input_;
  engine::gl::GlRenderBackend* renderer_ = nullptr;  // owned by the world's RenderSystem
  std::uint64_t lastFrameTicks_ = 0;
};

}  // namespace archery
