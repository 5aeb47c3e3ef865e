// SdlInputBackend: the window's events as the game's input, polled once a frame. The mouse
// plays the fingers (see MouseTouchEmulator), keys map to engine::Key (Escape is the
// platform's back), typed text arrives as text with Backspace as "\b" and Return as "\n".
// It also keeps the game told about its window: a resize sets engine::Screen and the UI's
// ScreenSize to the new drawable size and density, minimising pauses the application and
// restoring resumes it, focus changes reach OnApplicationFocus, and closing the window asks
// the world to quit. Main thread only; the window must outlive the backend.
#pragma once

#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/key.h"
#include "engine/render/gl/mouse_touch_emulator.h"
#include "engine/render/gl/window.h"

namespace engine::gl {

// The engine key for an SDL key code; Key::None for keys the game does not read.
Key KeyFromSdl(int sdlKeycode);

class SdlInputBackend final : public InputBackend {
 public:
  explicit SdlInputBackend(Window& window);

  void Poll(std::vector<InputEvent>& out) override;

  // Tells engine::Screen and the current world's ScreenSize the window's drawable size and
  // density (done on every resize, and once by the player at start).
  void ReportScreen();

 private:
  Vector2 ToDrawable(int x, int y) const;

  Window& window_;
  MouseTouchEmulator mouse_;
};

}  // namespace engine::gl
