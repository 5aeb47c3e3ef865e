// SceneRenderer: draws the 3D part of a render frame from the main camera: the primitive
// meshes in flat colours lit by the sun (the frame's light) and the ambient colour, with
// linear fog when the settings ask for it; soft shadows under animated figures; then, blended
// and back to front, see-through meshes, arrow trails, particle bursts and sprites (pictures
// and emoji, billboards or flat). Characters move as their animator's state asks (see
// CharacterMotion). Opaque meshes of one primitive share one instanced draw call, so a busy
// level costs a handful of calls. Needs the window's context current.
#pragma once

#include <array>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/pose_cache.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/sprite_library.h"
#include "engine/render/gl/textured_batch.h"
#include "engine/render/render_frame.h"

namespace engine::gl {

class SceneRenderer {
 public:
  // Not owned; all three must outlive the renderer.
  SceneRenderer(TexturedBatch& batch, SpriteLibrary& sprites, GlyphAtlas& atlas);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Uploads the primitive meshes and builds the shaders; false (logged) when that fails.
  bool Init();
  // Draws `frame` into the bound framebuffer (cleared by the caller). Nothing without a camera.
  void Draw(const RenderFrame& frame);

  int drawCalls() const { return drawCalls_; }

 private:
  struct Instance {
    Matrix4 model{1};
    Vector4 color{1, 1, 1, 1};
    Vector4 emission{0, 0, 0, 0};
  };
  struct Range {
    std::size_t firstIndex = 0;  // in the index buffer
    GLsizei count = 0;           // indices
  };

  void DrawMeshes(const RenderFrame& frame, const Matrix4& viewProjection);
  void DrawInstances(Primitive primitive, std::size_t firstInstance, std::size_t count);
  void DrawBlended(const RenderFrame& frame, const Matrix4& viewProjection);
  void AddShadows();
  void AddTrails(const RenderFrame& frame);
  void AddParticles(const RenderFrame& frame);
  void AddSprites(const RenderFrame& frame);

  TexturedBatch& batch_;
  SpriteLibrary& sprites_;
  GlyphAtlas& atlas_;
  PoseCache poses_;
  ShaderProgram meshProgram_;
  GLint viewProjectionUniform_ = -1;
  GLint viewUniform_ = -1;
  GLint toLightUniform_ = -1;
  GLint lightColorUniform_ = -1;
  GLint ambientUniform_ = -1;
  GLint fogUniform_ = -1;
  GLint fogColorUniform_ = -1;
  GLuint vao_ = 0;
  GLuint meshVbo_ = 0;
  GLuint meshIbo_ = 0;
  GLuint instanceVbo_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::array<Range, 7> ranges_{};  // by Primitive
  std::array<float, 7> radii_{};   // by Primitive: the mesh's bounding radius
  std::vector<Instance> instances_;
  std::vector<MeshDraw> blendedMeshes_;
  Vector3 cameraRight_{1, 0, 0};
  Vector3 cameraUp_{0, 1, 0};
  Vector3 cameraPosition_{0, 0, 0};
  int drawCalls_ = 0;
};

}  // namespace engine::gl
