// HeadlessRenderBackend: draws nothing. It asks for no frames unless told to keep them, so a
// headless run does not pay for describing pictures nobody looks at; with KeepFrames it
// keeps a copy of the last frame, so tests can see what would be on screen.
#pragma once

#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override;
  void Skip() override { ++framesDrawn_; }
  bool WantsFrames() const override { return keepFrames_; }
  bool IsHeadless() const override { return true; }

  // Off by default. RenderSystem::lastFrame reads frames without this.
  void KeepFrames(bool keep) { keepFrames_ = keep; }
  // The last frame drawn while keeping frames (a default frame before that); valid until the
  // next Draw.
  const RenderFrame& lastFrame() const { return last_; }
  // Render steps handed to this backend, whether or not a frame was built for them.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  RenderFrame last_;
  std::uint64_t framesDrawn_ = 0;
  bool keepFrames_ = false;
};

}  // namespace engine
