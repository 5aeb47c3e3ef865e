// RenderBackend: what the RenderSystem hands each frame to whatever draws it — the SDL2 /
// OpenGL window, or HeadlessRenderBackend in tests and headless runs. Called on the main
// thread from the render step; the frame is valid only during the call (copy what must stay).
#pragma once

#include "engine/render/render_frame.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene of `frame`, then the UI on top when frame.drawUI.
  virtual void Draw(const RenderFrame& frame) = 0;
  // Whether the backend needs a frame at every render step. When it does not and nobody
  // else reads frames, the render step builds none and calls Skip in place of Draw.
  virtual bool WantsFrames() const { return true; }
  virtual void Skip() {}
  // True when nothing reaches a screen (no window); game code may skip purely visual work.
  virtual bool IsHeadless() const = 0;
};

}  // namespace engine
