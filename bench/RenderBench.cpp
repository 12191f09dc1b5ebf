// A level's frame drawn by the GL backend at the phone-sized 720 × 1280 on SDL's offscreen
// driver: a long road, 400 pieces of scenery sharing six meshes, particles, fog and the
// world bend. Reports draw calls and allocations per frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldBend.h"

namespace {

// Scenery() picks from this list with i % 6, so the two must change together.
constexpr const char* Shapes[] = {"cube", "sphere", "cylinder", "cone", "wedge", "plane"};

// Each piece starts with a comma, so the result can only follow another object in the array; a
// count of 0 gives an empty string and still valid JSON.
std::string Scenery(int count) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    // Even pieces go left and odd ones right, 4 to 10 units from the middle: piece 0 stands at -4,
    // piece 1 at 5, piece 7 at 4. With half a unit between them, 400 pieces reach z = 199.5.
    const float side = (i % 2 ? 1.0f : -1.0f) * static_cast<float>(4 + i % 7);
    objects += R"(, {"name": "Piece)" + std::to_string(i) + R"(", "position": [)" + std::to_string(side) + ", 0.5, " +
               std::to_string(i * 0.5f) + R"(], "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:)" +
               Shapes[i % 6] + R"("}, {"type": "Engine.MeshRenderer", "color": [0.8, 0.6, 0.3]}]})";
  }
  return objects;
}

void LevelFrame(benchmark::State& state) {
  // Must be set before the window starts SDL's video. The final 0 keeps a driver already chosen in
  // the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine::WindowSettings settings;
  settings.hidden = true;
  // With vsync on, a frame could wait for the display's refresh and the timing would show that
  // instead of the drawing.
  settings.vsync = false;
  Engine::SdlWindow window(settings);
  Engine::GlRenderer renderer(window.PixelWidth(), window.PixelHeight());
  {
    // The inner scope destroys the runtime, content and scene renderer while the window and GL
    // renderer they draw with still exist.
    Engine::Runtime runtime;
    Engine::Content content(runtime, ZOLTA_SOURCE_CONTENT_DIR);
    Engine::SceneRenderer scene(renderer);
    runtime.AddSystem(&scene);
    // The dust settles at about 200 live particles (100 a second for 2 s each), below its limit of
    // 300.
    content.LoadSceneJson(R"({"scene": "Bench", "objects": [
      {"name": "Camera", "position": [0, 6, -9], "rotation": [18, 0, 0], "components": [
        {"type": "Engine.Camera", "main": true, "far": 400}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Engine.Light"}]},
      {"name": "Road", "position": [0, 0, 100], "scale": [8, 1, 240], "components": [
        {"type": "Engine.MeshFilter", "mesh": "builtin:plane"}, {"type": "Engine.MeshRenderer", "color": [0.3, 0.3, 0.35]}]},
      {"name": "Dust", "components": [{"type": "Engine.ParticleSystem", "looping": true, "emissionRate": 100,
        "startLifetime": 2, "maxParticles": 300}]})" +
                                              Scenery(400) + "]}");
    Engine::RenderSettings::Current().fog = true;
    Engine::RenderSettings::Current().fogEndDistance = 150;
    Engine::Shader::SetGlobalFloat(Engine::WorldBend::SidewaysProperty, 0.002f);
    Engine::Shader::SetGlobalFloat(Engine::WorldBend::BackwardsProperty, -0.0006f);
    runtime.StepFrames(120);
    const uint64_t before = Bench::Allocations();
    for (auto _ : state) {
      runtime.Frame(1.0f / 60.0f);
      // Waits until GL has completed the frame's commands; without it the loop could time little
      // more than queueing them.
      glFinish();
    }
    state.counters["allocs/frame"] = Bench::AllocationsPerIteration(before, state);
    state.counters["drawCalls"] = renderer.DrawCalls();
    runtime.RemoveSystem(&scene);
  }
  // These settings are shared by the process, so the fog must not carry over into later
  // benchmarks.
  Engine::RenderSettings::Reset();
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
