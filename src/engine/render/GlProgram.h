#pragma once
// A linked GLSL ES program, and the names, types and locations of its active uniforms.
// Needs a current GLES 3 context for its whole life.
#include <string>
#include <vector>

namespace Engine {

class GlProgram {
 public:
  struct Uniform {
    std::string name;
    int location;
    unsigned type;  // GL_FLOAT, GL_FLOAT_VEC3...
  };

  // Compiles and links; throws std::runtime_error with the driver's log.
  GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  // -1 when the program has no such active uniform (setting -1 is a no-op in GL).
  int Location(const char* name) const;
  const std::vector<Uniform>& Uniforms() const { return uniforms; }

 private:
  void ListUniforms();

  unsigned program = 0;
  std::vector<Uniform> uniforms;
};

}  // namespace Engine
