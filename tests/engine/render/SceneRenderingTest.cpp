/*
 * Loads scenes from JSON, steps the runtime and looks at what the scene renderer passed to a
 * backend that only records. This covers which objects are drawn, where the camera, light and
 * settings of a frame come from, and who owns a mesh made at run time. The renderer is registered
 * as a runtime system, so one Step() yields one finished frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "support/EngineFixture.h"

namespace {

// A real scene from JSON, drawn each frame through the headless backend.
class SceneRenderingTest : public Test::EngineFixture {
 protected:
  // The runtime gets only a pointer to the member, so the destructor must take it out again before
  // the member dies. The base fixture, which holds the runtime, is destroyed later.
  SceneRenderingTest() : sceneRenderer(backend) { runtime->AddSystem(&sceneRenderer); }
  ~SceneRenderingTest() override { runtime->RemoveSystem(&sceneRenderer); }

  // Holds one object for each case: a drawn box, a ramp with its renderer disabled, a renderer
  // without a mesh, and a burst of 6 particles that live long enough to outlast the test steps.
  void LoadStandardScene() {
    LoadScene(R"({"scene": "S", "objects": [
      {"name": "Camera", "position": [0, 3, -8], "components": [
        {"type": "Engine.Camera", "main": true, "clearColor": [0.1, 0.2, 0.3]}]},
      {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Engine.Light", "color": [1, 0.9, 0.8], "intensity": 1.5}]},
      {"name": "Box", "components": [
        {"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
        {"type": "Engine.MeshRenderer", "color": [0, 1, 0, 1]}]},
      {"name": "Ramp", "components": [
        {"type": "Engine.MeshFilter", "mesh": "builtin:wedge"},
        {"type": "Engine.MeshRenderer", "enabled": false}]},
      {"name": "Bare", "components": [{"type": "Engine.MeshRenderer"}]},
      {"name": "Sparks", "components": [{"type": "Engine.ParticleSystem", "burstCount": 6, "startLifetime": 10}]}]})");
  }

  // Must stay declared before sceneRenderer, which is constructed with it and has to be destroyed
  // first.
  Engine::NullRenderer backend;
  Engine::SceneRenderer sceneRenderer;
};

TEST_F(SceneRenderingTest, ComponentsLoadTheirFieldsFromSceneJson) {
  LoadStandardScene();
  auto* filter = FindComponent<Engine::MeshFilter>("/Box");
  ASSERT_NE(filter->SharedMesh(), nullptr);
  EXPECT_EQ(filter->SharedMesh()->Path(), "builtin:cube");
  EXPECT_EQ(FindComponent<Engine::MeshRenderer>("/Box")->color, Engine::Color(0, 1, 0, 1));
  EXPECT_FALSE(FindComponent<Engine::MeshRenderer>("/Ramp")->Enabled());
  const Engine::Light* sun = FindComponent<Engine::Light>("/Sun");
  EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
  EXPECT_NEAR(sun->Direction().y, -1.0f, 1e-5f);  // pitched 90 degrees down
}

TEST_F(SceneRenderingTest, DrawsLiveRenderersWithMeshesAndLiveParticles) {
  LoadStandardScene();
  Step();
  EXPECT_EQ(backend.FramesFinished(), 1);
  EXPECT_EQ(backend.LastFrame().meshes, 1);
  // A cube has 6 faces of two triangles each. The wedge below has 3 four-sided faces and 2
  // triangular ends, 3 * 2 + 2 = 8, so the triangle count tells which of the two was drawn.
  EXPECT_EQ(backend.LastFrame().triangles, 12);
  EXPECT_EQ(backend.LastFrame().particles, 6);
  FindComponent<Engine::MeshRenderer>("/Ramp")->SetEnabled(true);
  Find("/Box")->SetActive(false);
  Step();
  EXPECT_EQ(backend.LastFrame().meshes, 1);
  EXPECT_EQ(backend.LastFrame().triangles, 8);
}

TEST_F(SceneRenderingTest, FrameSetupComesFromTheMainCameraLightAndSettings) {
  LoadStandardScene();
  Engine::RenderSettings::Current().fog = true;
  Step();
  // The settings are shared by the whole process, so fog is switched off again right after the
  // frame. The pointer check at the end still holds because Reset() keeps the same settings
  // object.
  Engine::RenderSettings::Reset();
  const Engine::FrameSetup& frame = backend.LastSetup();
  const auto* camera = FindComponent<Engine::Camera>("/Camera");
  EXPECT_EQ(frame.view, camera->ViewMatrix());
  EXPECT_EQ(frame.projection, camera->ProjectionMatrix());
  EXPECT_EQ(frame.clearColor, Engine::Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(frame.cameraPosition, Engine::Vector3(0, 3, -8));
  EXPECT_FLOAT_EQ(frame.lightIntensity, 1.5f);
  EXPECT_EQ(frame.settings, &Engine::RenderSettings::Current());
}

// A frame is still started and finished, but the box is left out. The recording backend has no
// picture to give, so ReadPixels() answers false.
TEST_F(SceneRenderingTest, WithoutAMainCameraTheFrameIsOnlyCleared) {
  LoadScene(R"({"scene": "S", "objects": [
    {"name": "Box", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"}, {"type": "Engine.MeshRenderer"}]}]})");
  Step();
  EXPECT_EQ(backend.FramesFinished(), 1);
  EXPECT_EQ(backend.LastFrame().meshes, 0);
  Engine::Pixels pixels;
  EXPECT_FALSE(backend.ReadPixels(pixels));
}

TEST_F(SceneRenderingTest, RunTimeMeshGivenToAFilterLivesWithIt) {
  LoadStandardScene();
  auto* filter = FindComponent<Engine::MeshFilter>("/Box");
  // The filter takes ownership of the mesh and hands back a reference that does not keep it alive,
  // so it turns false once the box is destroyed. The filter pointer dangles from then on as well.
  Engine::Ref<Engine::Mesh> made = filter->SetMesh(std::make_unique<Engine::Mesh>());
  EXPECT_EQ(filter->SharedMesh(), made.Get());
  runtime->DestroyImmediate(Find("/Box"));
  EXPECT_FALSE(made);
}

}  // namespace
