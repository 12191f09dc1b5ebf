// The progress store's costs: one save of the player record (a durable SQLite transaction),
// and starting up with the store: opening it and loading the saved record into the manager.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "progress/PlayerDataManager.h"

namespace {

const std::string ManagerScene = R"({"scene": "Bench", "objects": [{"name": "Player Data Manager", "components": [
  {"type": "Zolta.PlayerDataManager", "PlayerData": "assets/progress/player_data.json",
   "DefaultPlayerData": "assets/progress/default_player_data.json"}]}]})";

class DataFolder {
 public:
  DataFolder() {
    std::random_device device;
    path = std::filesystem::temp_directory_path() / ("zolta-bench-" + std::to_string(device()));
    std::filesystem::create_directories(path);
  }
  ~DataFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path Store() const { return path / "prefs.sqlite3"; }

 private:
  std::filesystem::path path;
};

// One process of the game, as far as the progress store goes.
struct Launch {
  explicit Launch(const std::filesystem::path& store) : prefs(store), content(runtime, ZOLTA_SOURCE_CONTENT_DIR) {
    runtime.AddSystem(&prefs);
    content.LoadSceneJson(ManagerScene);
  }
  ~Launch() { runtime.RemoveSystem(&prefs); }

  Engine::Runtime runtime;
  Engine::Prefs prefs;
  Engine::Content content;
};

void SavePlayerRecord(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  DataFolder folder;
  Launch game(folder.Store());
  Zolta::PlayerDataManager& manager = *Zolta::PlayerDataManager::Instance;
  for (auto _ : state) manager.AddCoins(1, true);  // a changed record each time
  Engine::Log::SetConsole(true);
}
BENCHMARK(SavePlayerRecord)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void StartUpWithStore(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  DataFolder folder;
  { Launch first(folder.Store()); }  // the first launch stores the default record
  for (auto _ : state) {
    Launch game(folder.Store());
    benchmark::DoNotOptimize(Zolta::PlayerDataManager::Instance.Get());
  }
  Engine::Log::SetConsole(true);
}
BENCHMARK(StartUpWithStore)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
