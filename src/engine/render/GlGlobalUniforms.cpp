/*
 * Sends the global shader property values to one program's uniforms. Apply first matches by name
 * the properties added since its last call, so earlier ones are not searched again, then uploads
 * each bound value. The glUniform calls act on the program in use, so this one must be current
 * before Apply.
 */
#include "engine/render/GlGlobalUniforms.h"

#include <GLES3/gl3.h>

#include "engine/render/GlProgram.h"
#include "engine/render/Shader.h"

namespace Engine {

void GlGlobalUniforms::MatchNewProperties() {
  const int count = Shader::PropertyCount();
  for (; propertiesSeen < count; ++propertiesSeen) {
    const std::string& name = Shader::PropertyName(propertiesSeen);
    for (const GlProgram::Uniform& uniform : program.Uniforms())
      if (uniform.name == name) bindings.push_back({propertiesSeen, uniform.location, uniform.type});
  }
}

void GlGlobalUniforms::Apply(const std::vector<Vector4>& values) {
  MatchNewProperties();
  for (const Binding& binding : bindings) {
    // A property with no value in the list leaves its uniform as it was.
    if (static_cast<size_t>(binding.id) >= values.size()) continue;
    // Smaller types take the leading components: a vec2 reads x and y.
    const float* value = &values[static_cast<size_t>(binding.id)].x;
    switch (binding.type) {
      case GL_FLOAT: glUniform1fv(binding.location, 1, value); break;
      case GL_FLOAT_VEC2: glUniform2fv(binding.location, 1, value); break;
      case GL_FLOAT_VEC3: glUniform3fv(binding.location, 1, value); break;
      case GL_FLOAT_VEC4: glUniform4fv(binding.location, 1, value); break;
      default: break;
    }
  }
}

}  // namespace Engine
