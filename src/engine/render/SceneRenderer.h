#pragma once
// The rendering step of the frame: hands the main camera's view, the main light and every
// live MeshRenderer and ParticleSystem to a Renderer backend. Without a main camera the
// frame is only cleared to black.
#include "engine/core/FrameSystem.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Camera;

class SceneRenderer final : public FrameSystem {
 public:
  explicit SceneRenderer(Renderer& backend) : backend(backend) {}
  void Render() override;
  // One frame as camera sees it (a null camera: only cleared to black).
  void RenderFrom(const Camera* camera);

  static FrameSetup SetupFor(const Camera* camera);

 private:
  void DrawMeshes();
  void DrawParticles();

  Renderer& backend;
};

}  // namespace Engine
