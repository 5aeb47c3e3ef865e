// HeadlessRenderBackend: draws nothing and keeps a copy of the last frame it was given, so
// tests and the headless runner can see what would be on screen.
#pragma once

#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override;
  bool IsHeadless() const override { return true; }

  // The last frame drawn (a default frame before the first); valid until the next Draw.
  const RenderFrame& lastFrame() const { return last_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  RenderFrame last_;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
