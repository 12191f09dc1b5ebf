/*
 * Holds the GLSL text of the GL backend's shaders in pieces and joins them on request. Either
 * vertex main hands a world position and colour to the shared Emit, which bends the point,
 * projects it and writes two varyings. The fragment shader turns those into the final colour, so
 * the varyings' names and meaning must agree on both sides.
 */
#include "engine/render/GlShaders.h"

namespace Engine {
namespace {

// Has to open each joined source, because GLSL ES accepts #version only at the very start.
// Fragment shaders also have no default float precision, so the second line is required there.
constexpr const char* Header = "#version 300 es\nprecision highp float;\n";

// Bend and fog, shared by both vertex shaders. The fog goes by the depth along the view: it is
// linear in the position, so it interpolates exactly across large faces (the road) and each
// fragment is left one clamp and one multiply-add.
constexpr const char* WorldCommon = R"(
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec3 u_bendForward;
uniform vec3 u_bendRight;
uniform vec2 u_fogLine;
uniform vec3 u_fogColor;
// What the UI's full-screen backdrop keeps of the colours, and their ceiling under it: the
// target would have clamped them before the backdrop blended over them (no backdrop: none).
uniform float u_veilKeep;
uniform float u_veilCeiling;
uniform float _BendSideways;
uniform float _BendBackwards;
// The colour's rgb arrive less the fog colour, which saves each fragment a subtraction, and
// already as seen through the UI's backdrop, which costs the fragments nothing.
out vec4 v_colorOverFog;
out float v_clear;

vec3 Bend(vec3 world) {
  float ahead = max(dot(world - u_cameraPosition, u_bendForward), 0.0);
  float curve = ahead * ahead;
  return world + u_bendRight * (_BendSideways * curve) + vec3(0.0, _BendBackwards * curve, 0.0);
}

void Emit(vec3 world, vec4 color) {
  vec3 bent = Bend(world);
  v_colorOverFog = vec4((min(color.rgb, vec3(u_veilCeiling)) - u_fogColor) * u_veilKeep, color.a);
  v_clear = u_fogLine.x + u_fogLine.y * dot(bent - u_cameraPosition, u_cameraForward);
  gl_Position = u_viewProjection * vec4(bent, 1.0);
}
)";

// A mat4 attribute takes four locations, here 3 to 6, so a_tint starts at 7. The inverse transpose
// keeps normals perpendicular to their faces under uneven scale.
constexpr const char* MeshMain = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_tint;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;

void main() {
  vec3 normal = normalize(transpose(inverse(mat3(a_model))) * a_normal);
  vec3 light = u_ambient + u_lightColor * max(dot(normal, -u_lightDirection), 0.0);
  vec4 color = a_color * a_tint;
  Emit((a_model * vec4(a_position, 1.0)).xyz, vec4(color.rgb * light, color.a));
}
)";

// a_center.w scales the corner offset, so one instance attribute carries both place and size.
constexpr const char* ParticleMain = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_center;
layout(location = 2) in vec4 a_color;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;

void main() {
  vec3 offset = (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_center.w;
  Emit(a_center.xyz + offset, a_color);
}
)";

// The clamp waits until here because a clamped value would not interpolate linearly: with v_clear
// 3 and -1 at the ends, the midpoint is 1, but clamping first would give 0.5.
constexpr const char* FragmentMain = R"(
in vec4 v_colorOverFog;
in float v_clear;
// The fog colour as the UI's full-screen backdrop, if any, leaves it.
uniform vec3 u_veiledFog;
out vec4 fragColor;

void main() {
  fragColor = vec4(u_veiledFog + v_colorOverFog.rgb * clamp(v_clear, 0.0, 1.0), v_colorOverFog.a);
}
)";

}  // namespace

std::string GlShaders::MeshVertex() { return std::string(Header) + WorldCommon + MeshMain; }
std::string GlShaders::ParticleVertex() { return std::string(Header) + WorldCommon + ParticleMain; }
std::string GlShaders::Fragment() { return std::string(Header) + FragmentMain; }

}  // namespace Engine
