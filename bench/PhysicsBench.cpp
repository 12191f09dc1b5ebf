// One physics step plus contact dispatch with 150 bodies: 140 kinematic boxes moved every
// step (lanes of traffic just above the road), 8 static coin triggers, 2 dynamic boxes
// resting on a ground box. Also
// counts heap allocations per step (operator new and Bullet's allocator); both should be 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

std::string BoxObject(const std::string& name, float x, float y, float z, const std::string& components) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
         std::to_string(z) + R"(], "components": [)" + components + "]}";
}

std::string TrafficScene() {
  std::string objects = BoxObject("Ground", 0, -0.1f, 0, R"({"type": "Engine.BoxCollider", "size": [40, 0.2, 400]})");
  for (int i = 0; i < 140; ++i)
    objects += ", " + BoxObject("Car" + std::to_string(i), float(i % 5) * 3 - 6, 0.55f, float(i / 5) * 6,
                                R"({"type": "Engine.Rigidbody", "isKinematic": true}, {"type": "Engine.BoxCollider", "size": [1.8, 1, 4]})");
  for (int i = 0; i < 8; ++i)
    objects += ", " + BoxObject("Coin" + std::to_string(i), 0, 0.6f, float(i) * 20,
                                R"({"type": "Engine.BoxCollider", "isTrigger": true, "size": [0.8, 0.8, 0.2]})");
  for (int i = 0; i < 2; ++i)
    objects += ", " + BoxObject("Crate" + std::to_string(i), 15, 0.5f, float(i) * 3,
                                R"({"type": "Engine.Rigidbody"}, {"type": "Engine.BoxCollider"})");
  return R"({"scene": "Bench", "objects": [)" + objects + "]}";
}

std::filesystem::path WriteContent() {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "zolta-physics-bench";
  std::filesystem::create_directories(root);
  std::ofstream(root / "project.json") << R"({"layers": ["Default"], "fixedTimeStep": 0.02})";
  std::ofstream(root / "build.json") << R"({"scenes": []})";
  return root;
}

void StepWithTraffic(benchmark::State& state) {
  Bench::BulletAllocationCounting countBullet;
  std::filesystem::path root = WriteContent();
  {
    Engine::Runtime runtime;
    Engine::Content content(runtime, root);
    Engine::PhysicsWorld world(runtime, content.Project().layers);
    runtime.AddSystem(&world);
    content.LoadSceneJson(TrafficScene());
    std::vector<Engine::Transform*> cars;
    for (int i = 0; i < 140; ++i) cars.push_back(&runtime.Find("/Car" + std::to_string(i))->transform());

    auto step = [&] {
      // Traffic drives forward and wraps round, so cars pass through the coins.
      for (Engine::Transform* car : cars) {
        Engine::Vector3 p = car->Position();
        car->SetPosition({p.x, p.y, p.z > 170 ? -10 : p.z + 0.3f});
      }
      world.PhysicsStep(0.02f);
    };
    for (int i = 0; i < 600; ++i) step();  // warm up: every pair and buffer has been seen
    uint64_t before = Bench::Allocations();
    uint64_t bulletBefore = Bench::BulletAllocations();
    for (auto _ : state) step();
    state.counters["allocations"] = Bench::AllocationsPerIteration(before, state);
    state.counters["bullet_allocations"] =
        benchmark::Counter(double(Bench::BulletAllocations() - bulletBefore) / double(state.iterations()));
    runtime.RemoveSystem(&world);
  }
  std::filesystem::remove_all(root);
}

}  // namespace

BENCHMARK(StepWithTraffic)->Unit(benchmark::kMicrosecond);
