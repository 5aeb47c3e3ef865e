/*
 * Counts every frame handed to Draw, but copies it only while keepFrames_ is set.
 */
#include "engine/render/headless_render_backend.h"

namespace engine {

void HeadlessRenderBackend::Draw(const RenderFrame& frame) {
  if (keepFrames_) last_ = frame;
  ++framesDrawn_;
}

}  // namespace engine
