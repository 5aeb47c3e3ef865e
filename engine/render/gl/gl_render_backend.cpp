/*
 * Runs one frame in a fixed order: clear, scene, UI, optional read-back, swap. The scene and UI
 * renderers share one batch and one glyph atlas, so Draw resets both before either renderer runs.
 * Create is the way in and hands out a backend only after Init has succeeded, so Draw can count on
 * its shaders and textures.
 */
#include "engine/render/gl/gl_render_backend.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine::gl {

GlRenderBackend::GlRenderBackend(Window& window, RenderOptions options)
    : window_(window), options_(std::move(options)), sprites_(options_.spritesDir) {}

GlRenderBackend::~GlRenderBackend() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window, RenderOptions options) {
  std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(window, std::move(options)));
  if (!backend->Init()) {
    Log::Error("renderer: the OpenGL renderer could not be set up");
    return nullptr;
  }
  return backend;
}

bool GlRenderBackend::Init() {
  glGenVertexArrays(1, &vao_);
  return sprites_.Init() && atlas_.Init() && batch_.Init() && scene_.Init();
}

void GlRenderBackend::CaptureAt(double seconds, std::filesystem::path file) {
  captureAt_ = seconds;
  captureFile_ = std::move(file);
  // Clearing both flags arms a new capture even after an earlier one has been taken.
  captured_ = false;
  captureWritten_ = false;
}

void GlRenderBackend::Finish() const {
  glFinish();
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
  const glm::ivec2 size = window_.drawableSize();
  glViewport(0, 0, size.x, size.y);
  glBindVertexArray(vao_);
  // glClear obeys the depth mask; with depth writes off, the last frame's depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  atlas_.BeginFrame();
  batch_.ResetStats();

  scene_.Draw(frame);

  if (frame.drawUI) {
    if (World* world = World::TryCurrent()) {
      if (auto* uiSystem = world->FindSystem<ui::UISystem>()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ui_.Draw(uiSystem->DrawList(), {static_cast<float>(size.x), static_cast<float>(size.y)});
        glDisable(GL_BLEND);
      }
    }
  }
  // Read after the UI, because the batch's count since ResetStats covers the quads of both.
  lastDrawCalls_ = scene_.drawCalls() + batch_.drawCalls();

  // The small tolerance absorbs rounding in summed frame times: 1.9999999999 counts as 2.
  const bool captureNow = captureAt_ && !captured_ && frame.time + 1e-9 >= *captureAt_;
  // Must come before the swap, which leaves the back buffer's contents undefined.
  if (captureNow || keepPictures_) lastPicture_ = window_.ReadPixels();
  if (captureNow) {
    captured_ = true;
    captureWritten_ = lastPicture_.SavePng(captureFile_);
    if (captureWritten_) {
      Log::Info("screenshot: {} ({} x {}) at {:.2f} s of game time", captureFile_.string(),
                lastPicture_.width, lastPicture_.height, frame.time);
    }
  }
  if (options_.present) window_.Swap();
}

}  // namespace engine::gl
