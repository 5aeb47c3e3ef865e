// ShaderProgram: a linked GLSL program made from a vertex and a fragment source. Owns the GL
// object; needs the window's context current for every call, and must be destroyed before
// that context is.
#pragma once

#include <string_view>

#include "engine/render/gl/gl.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; an empty program (valid() false) when a stage does not compile or
  // the link fails, with the driver's message logged under `name`.
  static ShaderProgram Build(std::string_view name, const char* vertexSource,
                             const char* fragmentSource);

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the program does not have (the driver may drop unused ones).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine::gl
