// Hill terrain generation, which runs only while the world is set up.
//   HillBandAlong100m  one SplineHills band at its defaults (collider included) along a straight
//                      100 m road: one Generate per iteration
//   LevelHills/N       the hill pool of Level N filled as world setup fills it: one iteration
//                      makes the pool's copies of the level's hills prefab (each generates its
//                      two bands and their colliders on creation)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "geometry/SplineHills.h"

namespace {

// Hills per pool, as the level rig's hill spawner asks for.
constexpr int PoolSize = 6;

std::filesystem::path WriteContent() {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "zolta-geometry-bench";
  std::filesystem::create_directories(root);
  std::ofstream(root / "project.json") << R"({"layers": ["Default"], "fixedTimeStep": 0.02})";
  std::ofstream(root / "build.json") << R"({"scenes": []})";
  return root;
}

void HillBandAlong100m(benchmark::State& state) {
  std::filesystem::path root = WriteContent();
  {
    Engine::Runtime runtime;
    Engine::Content content(runtime, root);
    Engine::PhysicsWorld world(runtime, content.Project().layers);
    runtime.AddSystem(&world);
    content.LoadSceneJson(R"({"scene": "Bench", "objects": [{"name": "Road", "components": [
      {"type": "Engine.SplineContainer", "splines": [{"knots": [
        {"position": [0, 0, 0], "tangentOut": [0, 0, 33.3333]}, {"position": [0, 0, 100], "tangentIn": [0, 0, -33.3333]}]}]},
      {"type": "Engine.MeshFilter"}, {"type": "Zolta.SplineHills", "splineContainer": "#Engine.SplineContainer"}]}]})");
    auto& hills = *runtime.Find("/Road")->GetComponent<Zolta::SplineHills>();
    for (auto _ : state) {
      hills.Generate();
      benchmark::DoNotOptimize(hills.GeneratedMesh()->Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(hills.GeneratedMesh()->Vertices().size());
    runtime.RemoveSystem(&world);
  }
  std::filesystem::remove_all(root);
}

void LevelHills(benchmark::State& state) {
  const std::string prefab = state.range(0) == 1 ? "prefabs/world/hills.json" : "prefabs/world/hills_level_2.json";
  Engine::Runtime runtime;
  Engine::Content content(runtime, ZOLTA_SOURCE_CONTENT_DIR);
  Engine::PhysicsWorld world(runtime, content.Project().layers);
  runtime.AddSystem(&world);
  content.LoadSceneJson(R"({"scene": "Bench", "objects": [{"prefab": ")" + prefab + R"("}]})");
  const Engine::GameObject& original = *runtime.Find("/Hills");
  std::vector<Engine::GameObject*> pool;
  for (auto _ : state) {
    for (int k = 0; k < PoolSize; ++k) pool.push_back(Engine::Instantiate(original));
    state.PauseTiming();
    for (Engine::GameObject* copy : pool) runtime.DestroyImmediate(copy);
    pool.clear();
    state.ResumeTiming();
  }
  runtime.RemoveSystem(&world);
}

}  // namespace

BENCHMARK(HillBandAlong100m)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelHills)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
