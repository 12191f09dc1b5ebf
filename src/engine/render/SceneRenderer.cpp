/*
 * Turns the live scene into one BeginFrame/EndFrame pair on the backend. Camera, light and
 * settings are first gathered into a FrameSetup; then meshes are drawn ahead of particles, both in
 * LiveList order with no sorting or culling here. No scene state is kept between frames, so each
 * call reads the scene afresh.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

FrameSetup SceneRenderer::SetupFor(const Camera* camera) {
  FrameSetup frame;
  // Set ahead of the camera check, so a frame without a camera carries settings too.
  frame.settings = &RenderSettings::Current();
  if (!camera) {
    frame.clearColor = Color(0, 0, 0, 1);
    return frame;
  }
  frame.view = camera->ViewMatrix();
  frame.projection = camera->ProjectionMatrix();
  frame.cameraPosition = camera->transform().Position();
  frame.clearColor = camera->clearColor;
  // With no main light, FrameSetup's defaults stand: light travelling straight down at intensity
  // 1.
  if (const Light* light = Light::Main()) {
    frame.lightDirection = light->Direction();
    frame.lightColor = light->color;
    frame.lightIntensity = light->intensity;
  }
  return frame;
}

void SceneRenderer::Render() { RenderFrom(Camera::Main()); }

void SceneRenderer::RenderFrom(const Camera* camera) {
  backend.BeginFrame(SetupFor(camera));
  if (camera) {
    DrawMeshes();
    DrawParticles();
  }
  backend.EndFrame();
}

void SceneRenderer::DrawMeshes() {
  for (const MeshRenderer* renderer : LiveList<MeshRenderer>::All()) {
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    // A renderer lacking a filter, a mesh or triangles is skipped and costs no draw call.
    if (mesh && !mesh->Triangles().empty())
      backend.DrawMesh(*mesh, renderer->transform().LocalToWorldMatrix(), renderer->color);
  }
}

void SceneRenderer::DrawParticles() {
  for (const ParticleSystem* system : LiveList<ParticleSystem>::All())
    if (system->ParticleCount() > 0) backend.DrawParticles(system->Particles(), system->SimulationToWorld());
}

}  // namespace Engine
