#pragma once
// The headless backend: draws nothing and keeps no picture, but counts what one frame asked
// for, so headless runs and tests can see what would have been drawn.
#include "engine/render/Renderer.h"

namespace Engine {

struct FrameCounts {
  int meshes = 0;
  int triangles = 0;
  int particles = 0;
};

class NullRenderer final : public Renderer {
 public:
  void BeginFrame(const FrameSetup& frame) override;
  void DrawMesh(const Mesh& mesh, const Matrix4& localToWorld, const Color& color) override;
  void DrawParticles(std::span<const Particle> particles, const Matrix4& simulationToWorld) override;
  void EndFrame() override;
  bool ReadPixels(Pixels& out) override;

  // The counts of the last finished frame, and the number of frames finished.
  const FrameCounts& LastFrame() const { return lastFrame; }
  const FrameSetup& LastSetup() const { return setup; }
  long FramesFinished() const { return framesFinished; }

 private:
  FrameSetup setup;
  FrameCounts current;
  FrameCounts lastFrame;
  long framesFinished = 0;
};

}  // namespace Engine
