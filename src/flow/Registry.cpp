/*
 * Answers lookups over the configured levels and vehicles by linear search, where the first match
 * wins. The pointers and references returned point into the registry's own data.
 */
#include "flow/Registry.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Zolta {

const LevelData* Registry::GetCurrentLevelData() const {
  const std::string& active = Engine::SceneManager::ActiveSceneName();
  for (const LevelData& level : levels)
    if (level.Scene.SceneName() == active) return &level;
  return nullptr;
}

const SceneReference& Registry::GetNextScene(int lastCompletedLevel) const {
  Engine::Log::Info(fmt::format("Try get next scene! Last completed level [{}]!", lastCompletedLevel));
  for (size_t i = 0; i < levels.size(); ++i) {
    // Compared as signed, so -1 (nothing completed) gives level 0; as unsigned, -1 would be the
    // largest value and no level would match. With three levels, 0 gives levels[1] and 2 falls
    // through to the main menu.
    if (static_cast<int>(i) > lastCompletedLevel) {
      Engine::Log::Info("Get next scene: " + levels[i].Scene.SceneName());
      return levels[i].Scene;
    }
  }
  Engine::Log::Info(fmt::format("Next scene not found! Last completed level [{}]!", lastCompletedLevel));
  Engine::Log::Info("Get next scene: " + mainMenuScene.SceneName());
  return mainMenuScene;
}

const VehicleData* Registry::TryGetVehicleData(Vehicle vehicle) const {
  for (const Engine::Ref<VehicleData>& data : vehicleDatas)
    if (data && data->Vehicle == vehicle) return data.Get();
  return nullptr;
}

Engine::Sprite* Registry::GetCarThumbnail(Vehicle vehicle) const {
  const VehicleData* data = TryGetVehicleData(vehicle);
  return data ? data->thumbnail.Get() : nullptr;
}

}  // namespace Zolta
