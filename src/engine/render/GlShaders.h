#pragma once
// The GLSL ES 3.00 programs of the GL backend: meshes (instanced, lit) and particles
// (instanced camera-facing squares, unlit). Both bend the world (WorldBend.h) and fog it
// with the same code, and share one fragment shader.
//
// Uniforms of both programs:
//   u_viewProjection  mat4   world to clip space (Camera::ProjectionMatrix × ViewMatrix)
//   u_cameraPosition  vec3   fog depth and bend are measured from here
//   u_cameraForward   vec3   the camera's view direction (unit); fog goes by the depth along it
//   u_bendForward     vec3   the camera's view direction laid flat on the ground (unit)
//   u_bendRight       vec3   the camera's right axis laid flat on the ground (unit)
//   _BendSideways     float  sideways bend strength (global shader value)
//   _BendBackwards    float  backwards bend strength (global shader value)
//   u_fogColor        vec3
//   u_fogLine         vec2   how clear of fog a point is: x + y × its depth (clamped to 0..1)
// Meshes also read:
//   u_lightDirection  vec3   the way the light travels
//   u_lightColor      vec3   colour × intensity of the directional light
//   u_ambient         vec3   RenderSettings::ambientLight
// Particles also read:
//   u_cameraRight, u_cameraUp  vec3  the camera's axes in the world, to face the camera
// Any other global shader value reaches a uniform of the same name (GlGlobalUniforms).
#include <string>

namespace Engine {

struct GlShaders {
  // Vertex attribute locations.
  enum MeshAttribute : unsigned { Position = 0, Normal = 1, VertexColor = 2, InstanceMatrix = 3, InstanceColor = 7 };
  enum ParticleAttribute : unsigned { Corner = 0, Center = 1, ParticleColor = 2 };

  static std::string MeshVertex();
  static std::string ParticleVertex();
  static std::string Fragment();
};

}  // namespace Engine
