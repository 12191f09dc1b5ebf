#pragma once
// What a drawing backend does each frame; the GLES backend and the headless one implement
// it. The frame: BeginFrame, any number of DrawMesh and DrawParticles, EndFrame. Geometry
// arrives in the engine's left-handed world frame; the camera's matrices (Camera::ViewMatrix,
// ProjectionMatrix) already map it into GL clip space.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"

namespace Engine {

class Mesh;
class RenderSettings;

struct FrameSetup {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0.0f};  // fog distances are measured from here
  Color clearColor;
  Vector3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor;
  float lightIntensity = 1.0f;
  const RenderSettings* settings = nullptr;  // fog, ambient, global shader values
};

// What a frame asked of the GPU.
struct DrawCounts {
  int drawCalls = 0;
  long triangles = 0;
};

// An RGBA8 picture, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Clears to the clear colour and fixes camera, light, fog and globals for the frame.
  virtual void BeginFrame(const FrameSetup& frame) = 0;
  // The mesh placed by localToWorld; color multiplies its vertex colours.
  virtual void DrawMesh(const Mesh& mesh, const Matrix4& localToWorld, const Color& color) = 0;
  // Camera-facing squares of each particle's size and colour.
  virtual void DrawParticles(std::span<const Particle> particles, const Matrix4& simulationToWorld) = 0;
  virtual void EndFrame() = 0;
  // The last finished frame; false when the backend keeps no picture.
  virtual bool ReadPixels(Pixels& out) = 0;
};

}  // namespace Engine
