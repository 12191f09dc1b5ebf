// One engine frame of a run in Gameplay, built from the game's prefabs through the object pool:
// the player driving, 60 traffic vehicles within their wake distance of it (driving and probing
// ahead), and 90 barriers, cones, coins and hearts along a 600 m strip. Each frame is one fixed
// step (physics, contact dispatch) plus every component update; allocations are counted, both
// operator new and Bullet's allocator.
//
// The player outruns the traffic, so every ResetFrames frames (untimed) the player and every
// pooled object go back to their places, collected pickups come from the pool again, and one
// settling frame runs, so the timed frames always have all 60 vehicles awake.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/GameManager.h"
#include "vehicles/DummyVehicleInput.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/ObjectPool.h"

namespace {

using Zolta::Lane;

constexpr float FrameDelta = 0.02f;  // the project's fixed step: one physics step a frame
constexpr int WarmUpFrames = 300;
constexpr int ResetFrames = 50;
constexpr float StripLength = 600;
constexpr float PlayerStartZ = 200;

// The game's prefabs, pool assets, the sprites and sounds they name, and layers; no scenes.
class ContentFolder {
 public:
  ContentFolder() : root(std::filesystem::temp_directory_path() / "zolta-run-frame-bench") {
    namespace fs = std::filesystem;
    const fs::path from = ZOLTA_SOURCE_CONTENT_DIR;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(root);
    for (const char* folder : {"prefabs", "assets", "sprites", "audio"}) fs::copy(from / folder, root / folder, options);
    fs::copy(from / "project.json", root / "project.json", options);
    std::ofstream(root / "build.json") << R"({"scenes": []})";
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  const std::filesystem::path root;
};

std::string RunSceneJson() {
  return R"({"scene": "Run", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Gameplay"}],
     "children": [
       {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay",
                                        "allowedAncestors": ["None", "PreGame"]}]},
       {"name": "Pre", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame",
                                       "allowedAncestors": ["Gameplay"]}]}]},
    {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess",
                                        "registry": "assets/registry.json"}]},
    {"name": "Pool", "components": [{"type": "Zolta.ObjectPool"}]},
    {"name": "Effects", "components": [{"type": "Zolta.VFXManager", "vfxEntries": [
      {"type": "Flash", "effectObject": "/Flash"}, {"type": "BigExplosion", "effectObject": "/BigExplosion"}]}]},
    {"prefab": "prefabs/flash.json"},
    {"prefab": "prefabs/big_explosion.json"},
    {"prefab": "prefabs/player.json", "name": "Player", "position": [0.75, 0, )" +
         std::to_string(PlayerStartZ) + "]}]}";
}

// A run of evenly spaced objects of one kind on one lane, z from first to last.
struct Row {
  const char* kind;
  Lane lane;
  int count;
  float first;
  float last;
};

// The player keeps lane Right. Oncoming traffic has the two left lanes, traffic the far right
// one and lane Right behind the player; all of it within 75 m of the player for a reset's
// worth of frames. Sixty vehicles in that stretch stand closer than the 15 m their probes see,
// so most hold behind the one ahead (throttle 0) and drive on when it clears, as the game's
// traffic does; every one drives and probes each step. Obstacles stand clear of the traffic
// (they would hold it for good) and of the player's path; coins and hearts are everywhere, some
// in the player's path.
const Row Layout[] = {
    {"traffic_oncoming", Lane::FarLeft, 15, PlayerStartZ - 40, PlayerStartZ + 72},
    {"traffic_oncoming", Lane::Left, 15, PlayerStartZ - 40, PlayerStartZ + 72},
    {"traffic_car", Lane::FarRight, 22, PlayerStartZ - 60, PlayerStartZ + 72},
    {"traffic_car", Lane::Right, 8, PlayerStartZ - 62, PlayerStartZ - 8},
    {"barrier", Lane::FarLeft, 8, 5, 110},
    {"barrier", Lane::FarRight, 7, 300, 590},
    {"barrier", Lane::Right, 8, 320, 600},
    {"barrier", Lane::Left, 7, 10, 100},
    {"traffic_cone", Lane::Left, 10, 310, 595},
    {"traffic_cone", Lane::Right, 10, 0, 105},
    {"coin", Lane::Right, 10, PlayerStartZ + 3, StripLength},
    {"coin", Lane::FarRight, 10, 0, StripLength},
    {"coin", Lane::Left, 10, 0, StripLength},
    {"heart", Lane::Right, 4, PlayerStartZ + 8, StripLength},
    {"heart", Lane::FarLeft, 6, 0, StripLength},
};

struct Placement {
  Zolta::PooledObjectVariable* kind;
  Engine::Vector3 position;
  Engine::Quaternion rotation;
  Lane lane;
  Engine::Ref<Zolta::PooledObject> object;
};

class RunScene {
 public:
  explicit RunScene(const std::filesystem::path& contentRoot)
      : content(runtime, contentRoot), physics(runtime, content.Project().layers) {
    runtime.AddSystem(&input);
    runtime.AddSystem(&physics);
    content.LoadSceneJson(RunSceneJson());
    runtime.Frame(FrameDelta);
    laneWidth = Zolta::GameManager::Instance->GetRegistry()->LaneWidth();
    for (const Row& row : Layout) Lay(row);
    for (Placement& placement : placements) HandOut(placement);
  }
  ~RunScene() {
    runtime.RemoveSystem(&physics);
    runtime.RemoveSystem(&input);
  }

  void Frame() { runtime.Frame(FrameDelta); }

  // Everything back where it started, the run's time topped up, and one frame to settle in.
  void Reset() {
    Zolta::Player::Instance->transform().SetPosition({Zolta::LaneOffset(Lane::Right, laneWidth), 0, PlayerStartZ});
    for (Placement& placement : placements) HandOut(placement);
    Zolta::GameManager::Instance->AddDeliveryTime(ResetFrames * FrameDelta);
    Frame();
  }

  int AwakeVehicles() const { return CountVehicles([](const Zolta::VehicleMover& mover) { return mover.Enabled(); }); }
  int MovingVehicles() const {
    return CountVehicles([](const Zolta::VehicleMover& mover) { return mover.Enabled() && mover.Throttle() > 0; });
  }
  int Objects() const { return static_cast<int>(placements.size()); }
  double FixedTime() { return runtime.Clock().fixedTime; }

 private:
  void Lay(const Row& row) {
    auto* kind = content.Assets().Load<Zolta::PooledObjectVariable>(std::string("assets/pool/") + row.kind + ".json");
    Zolta::ObjectPool::Instance->AddPool(kind, row.count);
    Engine::Quaternion rotation = kind->GetValue()->transform().Rotation();
    float spacing = row.count > 1 ? (row.last - row.first) / float(row.count - 1) : 0.0f;
    for (int i = 0; i < row.count; ++i)
      placements.push_back(
          {kind, {Zolta::LaneOffset(row.lane, laneWidth), 0, row.first + spacing * float(i)}, rotation, row.lane, {}});
  }

  // Takes a fresh object from the pool when the last one went back, and places it.
  void HandOut(Placement& placement) {
    Zolta::PooledObject* object = placement.object.Get();
    if (!object || !object->gameObject().ActiveSelf())
      placement.object = object = Zolta::ObjectPool::Instance->GetPooledObject(placement.kind);
    object->transform().SetPositionAndRotation(placement.position, placement.rotation);
    if (auto* driver = object->GetComponent<Zolta::DummyVehicleInput>()) driver->SetLane(placement.lane);
    object->EnableMe();
  }

  template <class Test>
  int CountVehicles(Test test) const {
    int n = 0;
    for (const Placement& placement : placements)
      if (const Zolta::PooledObject* object = placement.object.Get())
        if (const auto* mover = object->GetComponent<Zolta::VehicleMover>()) n += test(*mover) ? 1 : 0;
    return n;
  }

  Engine::Runtime runtime;
  Engine::Content content;
  Engine::PhysicsWorld physics;
  Engine::InputSystem input;
  float laneWidth = 1.5f;
  std::vector<Placement> placements;
};

// The frames between resets are timed; a reset and its settling frame are not, nor counted.
void RunFrame(benchmark::State& state) {
  Bench::BulletAllocationCounting countBullet;
  Engine::Log::SetConsole(false);
  Engine::Random::InitState(1);
  {
    ContentFolder folder;
    RunScene scene(folder.root);
    for (int frame = 1; frame <= WarmUpFrames; ++frame) {
      if (frame % ResetFrames == 0) scene.Reset();
      scene.Frame();
    }
    uint64_t allocations = 0;
    int awake = 0;
    int moving = 0;
    int resets = 0;
    int frame = 0;
    double fixedTimeBefore = scene.FixedTime();
    uint64_t mark = Bench::AllAllocations();
    for (auto _ : state) {
      if (++frame % ResetFrames == 0) {
        allocations += Bench::AllAllocations() - mark;
        state.PauseTiming();
        awake += scene.AwakeVehicles();
        moving += scene.MovingVehicles();
        ++resets;
        scene.Reset();
        state.ResumeTiming();
        mark = Bench::AllAllocations();
      }
      scene.Frame();
    }
    allocations += Bench::AllAllocations() - mark;
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    // Each settling frame took one step too.
    state.counters["steps/frame"] = ((scene.FixedTime() - fixedTimeBefore) / FrameDelta - resets) / frames;
    state.counters["objects"] = scene.Objects();
    // Vehicles with their mover on, and those of them not held by something ahead; sampled just
    // before each reset, the worst moment (the last frame when none happened).
    state.counters["awake"] = resets ? double(awake) / resets : scene.AwakeVehicles();
    state.counters["moving"] = resets ? double(moving) / resets : scene.MovingVehicles();
  }
  Engine::Log::SetConsole(true);
}

}  // namespace

BENCHMARK(RunFrame)->Unit(benchmark::kMicrosecond);
