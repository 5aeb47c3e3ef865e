/*
 * Compiles a vertex and a fragment shader, links them and wraps the GL program in a move-only
 * style owner that deletes it. Build logs a failure and returns a program without a linked id, so
 * callers have to test the result. Building and destroying both need a current GL context.
 */
#include "engine/render/gl/shader_program.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Returns 0 after logging the driver's message; GL gives no shader that name, so Build can test
// for it.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, message.data());
  Log::Error("renderer: the {} shader of '{}' does not compile: {}",
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, message);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

// Leaves 0 behind, so the moved-from object's destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Without this test a self-move would delete the program and keep its dead id.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ShaderProgram ShaderProgram::Build(std::string_view name, const char* vertexSource,
                                   const char* fragmentSource) {
  ShaderProgram program;
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // An attached shader is only marked for deletion; GL frees it once the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(id, length, nullptr, message.data());
    Log::Error("renderer: the shaders of '{}' do not link: {}", name, message);
    glDeleteProgram(id);
    return program;
  }
  // Stored only after a successful link, so a failed program's id does not get out.
  program.id_ = id;
  return program;
}

}  // namespace engine::gl
