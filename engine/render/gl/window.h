// Window: the game's SDL2 window with an OpenGL 3.3 core context current on the main thread.
// Portrait by default (540 × 960) and resizable; the size that matters for drawing and for
// the game's screen is the drawable size in pixels, which may differ from the window size on
// high-density displays. Opening fails (logged, null) without a display, when SDL cannot start
// its video, or when no 3.3 core context can be made: the caller then runs headless.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine::gl {

struct WindowOptions {
  std::string title = "Archery";
  int width = 540;  // window pixels
  int height = 960;
  bool resizable = true;
  // Hidden windows still draw and read back (the benchmark and tests use them).
  bool visible = true;
  bool vsync = true;
};

// A picture read back from the window: RGBA8, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The colour at (x, y) pixels from the top-left; black outside the picture.
  Color At(int x, int y) const;
  // Writes a PNG; false (logged) when the file cannot be written.
  bool SavePng(const std::filesystem::path& file) const;
  // Reads a PNG as RGBA; empty (width 0) when it cannot.
  static Pixels LoadPng(const std::filesystem::path& file);
};

class Window {
 public:
  // True when the environment names a display (DISPLAY or WAYLAND_DISPLAY), the first thing
  // a window needs.
  static bool DisplayNamed();
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels the GL draws into.
  glm::ivec2 drawableSize() const;
  // Window units, as mouse positions are given.
  glm::ivec2 windowSize() const;
  // The display's density; Screen's default when the system does not say.
  float dpi() const;
  void SetTitle(const std::string& title);
  // Shows the frame drawn.
  void Swap();
  // The drawable's current back buffer (call after drawing, before Swap).
  Pixels ReadPixels() const;
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine::gl
