/*
 * Gathers triangles in memory and draws them after a single upload. Begin stores the matrix and
 * empties the lists, adding appends vertices and extends or opens a run of one texture, and Flush
 * issues one draw call per run. Init must have succeeded first, because without a valid program
 * Flush discards what was gathered.
 */
#include "engine/render/gl/textured_batch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Both factors are premultiplied, so their product is too: a texel of (0.5, 0.5, 0.5, 0.5) tinted
// by (0.5, 0, 0, 0.5) gives (0.25, 0, 0, 0.25).
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

TexturedBatch::~TexturedBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool TexturedBatch::Init() {
  program_ = ShaderProgram::Build("textured batch", kVertexShader, kFragmentShader);
  if (!program_.valid()) return false;
  matrixUniform_ = program_.Uniform("uMatrix");
  // glUniform1i writes to the program in use, so this comes first. The 0 is the texture unit that
  // Flush activates, and the program remembers it.
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei kStride = sizeof(BatchVertex);
  // The vertex array records these settings together with the buffer bound at each pointer call,
  // so both are bound beforehand. The indices match the shader's layout locations.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glBindVertexArray(0);
  return true;
}

void TexturedBatch::Begin(const Matrix4& matrix) {
  matrix_ = matrix;
  vertices_.clear();
  runs_.clear();
}

void TexturedBatch::AddTriangle(GLuint texture, const BatchVertex& a, const BatchVertex& b,
                                const BatchVertex& c) {
  const auto first = static_cast<GLsizei>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c});
  // Only the last run is compared: textures A, A, B, A make three runs. Joining the final A to the
  // first would draw it before B and break the order.
  if (!runs_.empty() && runs_.back().texture == texture) {
    runs_.back().count += 3;
  } else {
    runs_.push_back({texture, first, 3});
  }
}

void TexturedBatch::AddQuad(GLuint texture, const BatchVertex& a, const BatchVertex& b,
                            const BatchVertex& c, const BatchVertex& d) {
  // The triangles share the diagonal a-c, which is why the corners must go around the edge.
  AddTriangle(texture, a, b, c);
  AddTriangle(texture, a, c, d);
}

void TexturedBatch::Flush() {
  if (vertices_.empty() || !program_.valid()) {
    vertices_.clear();
    runs_.clear();
    return;
  }
  program_.Use();
  glUniformMatrix4fv(matrixUniform_, 1, GL_FALSE, glm::value_ptr(matrix_));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex));
  // Growth doubles the need: 600 vertices against a capacity of 500 reserve 1200. It never
  // shrinks.
  if (vertices_.size() > capacity_) capacity_ = vertices_.size() * 2;
  // A fresh store each time, so a later flush never waits for an earlier draw to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BatchVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  vertices_.clear();
  runs_.clear();
}

}  // namespace engine::gl
