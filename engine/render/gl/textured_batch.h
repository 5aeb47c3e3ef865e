// TexturedBatch: collects textured, coloured triangles (UI rectangles, glyphs, billboards,
// particles, trail strips) and draws them in the order they were added with as few draw
// calls as the texture changes allow. Colours are premultiplied (rgb × a, a), to match the
// premultiplied textures; the caller sets blending and depth state before Flush. Needs the
// window's context current.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {

struct BatchVertex {
  Vector3 position{0, 0, 0};
  Vector2 uv{0, 0};
  Vector4 color{1, 1, 1, 1};  // premultiplied
};

// `c` as the batch wants it: rgb × a.
inline Vector4 Premultiplied(const Color& c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

class TexturedBatch {
 public:
  TexturedBatch() = default;
  ~TexturedBatch();
  TexturedBatch(const TexturedBatch&) = delete;
  TexturedBatch& operator=(const TexturedBatch&) = delete;

  // False (logged) when the shaders do not build; the batch then draws nothing.
  bool Init();

  // Starts a new set of triangles placed by `matrix` (to clip space).
  void Begin(const Matrix4& matrix);
  void AddTriangle(GLuint texture, const BatchVertex& a, const BatchVertex& b,
                   const BatchVertex& c);
  // a, b, c, d around the quad's edge.
  void AddQuad(GLuint texture, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
               const BatchVertex& d);
  // Draws what was added since Begin and empties the batch.
  void Flush();

  // Draw calls made by the Flush calls since the last Begin of a frame (for the benchmark).
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  struct Run {
    GLuint texture;
    GLsizei first;
    GLsizei count;
  };

  ShaderProgram program_;
  GLint matrixUniform_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::size_t capacity_ = 0;  // vertices the buffer holds
  Matrix4 matrix_{1};
  std::vector<BatchVertex> vertices_;
  std::vector<Run> runs_;
  int drawCalls_ = 0;
};

}  // namespace engine::gl
