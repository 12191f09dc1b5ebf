/*
 * Compiles a vertex and a fragment shader, links them and lists the active uniforms of the result.
 * The constructor runs the whole sequence and deletes the GL objects it made before it throws,
 * because the destructor does not run for an object whose constructor failed. ListUniforms comes
 * last, as locations exist only after a successful link.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace Engine {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating null and is 0 when there is no log; the string then still
  // has one character to point at.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

// The caller owns the returned shader; on failure the log is read before the shader is deleted,
// since it goes with it.
GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is a bare GL name that nothing else would free if the fragment shader
    // fails.
    glDeleteShader(vertex);
    throw;
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(program);
    glDeleteProgram(program);
    throw std::runtime_error("shader program does not link: " + log);
  }
  ListUniforms();
}

GlProgram::~GlProgram() { glDeleteProgram(program); }

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Location(const char* name) const { return glGetUniformLocation(program, name); }

void GlProgram::ListUniforms() {
  GLint count = 0, longest = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::string name(static_cast<size_t>(longest > 0 ? longest : 1), '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
    // The buffer is sized for the longest name and reused, so each name is cut to its reported
    // length, which leaves out the null.
    std::string uniformName(name.data(), static_cast<size_t>(length));
    uniforms.push_back({uniformName, glGetUniformLocation(program, uniformName.c_str()), type});
  }
}

}  // namespace Engine
