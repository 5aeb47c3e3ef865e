// GlRenderBackend: the RenderBackend of the window player. Each frame it clears the window to
// the sky colour, draws the 3D scene, then the world's UI over it, and shows the picture. It
// can keep the picture of a frame (a screenshot at a given game time, or on request for tests
// and benchmarks). Main thread only; the window's context must stay current.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/gl/font_set.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/render/gl/sprite_library.h"
#include "engine/render/gl/textured_batch.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

struct RenderOptions {
  std::filesystem::path spritesDir;  // empty: <assets>/sprites
  // False: draw into the back buffer without showing it (benchmarks that read it back).
  bool present = true;
};

class GlRenderBackend final : public RenderBackend {
 public:
  // Draws into `window`, which must outlive the backend. Null (logged) when the shaders or
  // textures cannot be made.
  static std::unique_ptr<GlRenderBackend> Create(Window& window, RenderOptions options = {});
  ~GlRenderBackend() override;

  void Draw(const RenderFrame& frame) override;
  bool IsHeadless() const override { return false; }

  // Keeps the picture of the first frame drawn at game time `seconds` or later, and writes it
  // to `file` as PNG. captured() reads true once that has happened (written or not).
  void CaptureAt(double seconds, std::filesystem::path file);
  bool captured() const { return captured_; }
  bool captureWritten() const { return captureWritten_; }
  // Reads back every frame from now on into lastPicture() (tests).
  void SetKeepPictures(bool keep) { keepPictures_ = keep; }
  const Pixels& lastPicture() const { return lastPicture_; }

  // Waits until the GPU has finished every frame handed to it (benchmarks time whole frames).
  void Finish() const;

  // Draw calls of the last frame, scene and UI.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  GlRenderBackend(Window& window, RenderOptions options);
  bool Init();

  Window& window_;
  RenderOptions options_;
  FontSet fonts_;
  GlyphAtlas atlas_{fonts_};
  SpriteLibrary sprites_;
  TexturedBatch batch_;
  SceneRenderer scene_{batch_, sprites_, atlas_};
  UIRenderer ui_{batch_, sprites_, atlas_};
  GLuint vao_ = 0;  // core profiles draw nothing without a vertex array bound
  std::optional<double> captureAt_;
  std::filesystem::path captureFile_;
  bool captured_ = false;
  bool captureWritten_ = false;
  bool keepPictures_ = false;
  Pixels lastPicture_;
  int lastDrawCalls_ = 0;
};

}  // namespace engine::gl
