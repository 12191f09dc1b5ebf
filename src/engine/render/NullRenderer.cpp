#include "engine/render/NullRenderer.h"

#include "engine/render/Mesh.h"

namespace Engine {

void NullRenderer::BeginFrame(const FrameSetup& frame) {
  setup = frame;
  current = {};
}

void NullRenderer::DrawMesh(const Mesh& mesh, const Matrix4&, const Color&) {
  ++current.meshes;
  current.triangles += static_cast<int>(mesh.TriangleCount());
}

void NullRenderer::DrawParticles(std::span<const Particle> particles, const Matrix4&) {
  current.particles += static_cast<int>(particles.size());
}

void NullRenderer::EndFrame() {
  lastFrame = current;
  ++framesFinished;
}

bool NullRenderer::ReadPixels(Pixels& out) {
  out = {};
  return false;
}

}  // namespace Engine
