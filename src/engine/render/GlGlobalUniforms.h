#pragma once
// Feeds the global shader values (Shader; RenderSettings::globalValues by property id) to
// the uniforms of one program that carry the same names: float, vec2, vec3 or vec4 uniforms
// take that many components of the value. Property ids registered later are matched as they
// appear; a value with no uniform of its name is left alone.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GlProgram;

class GlGlobalUniforms {
 public:
  explicit GlGlobalUniforms(const GlProgram& program) : program(program) {}
  // Sets the matched uniforms; the program must be in use.
  void Apply(const std::vector<Vector4>& values);

 private:
  struct Binding {
    int id;
    int location;
    unsigned type;
  };
  void MatchNewProperties();

  const GlProgram& program;
  std::vector<Binding> bindings;
  int propertiesSeen = 0;
};

}  // namespace Engine
