#pragma once
// The global game configuration: delivery times, lane width, levels, vehicles, scenes.
#include <vector>

#include "flow/ConfigurationAsset.h"
#include "engine/core/Object.h"
#include "flow/ConfigurationRecords.h"
#include "flow/VehicleData.h"

namespace Zolta {

class Registry : public ConfigurationAsset {
  ENGINE_ASSET(Registry, "Zolta.Registry")
 public:
  template <class V>
  void Reflect(V& v) {
    v("useFog", useFog);
    v("freePlay", freePlay);
    v("initialDeliveryTime", initialDeliveryTime);
    v("additionalDeliveryTime", additionalDeliveryTime);
    v("vehicleDatas", vehicleDatas);
    v("laneWidth", laneWidth);
    v("levels", levels);
    v("mainMenuScene", mainMenuScene);
    v("tutorialScene", tutorialScene);
  }

  bool UseFog() const { return useFog; }
  bool FreePlay() const { return freePlay; }
  float InitialDeliveryTime() const { return initialDeliveryTime; }
  float AdditionalDeliveryTime() const { return additionalDeliveryTime; }
  float LaneWidth() const { return laneWidth; }
  const std::vector<LevelData>& Levels() const { return levels; }
  const std::vector<Engine::Ref<VehicleData>>& VehicleDatas() const { return vehicleDatas; }
  const SceneReference& MainMenuScene() const { return mainMenuScene; }
  const SceneReference& TutorialScene() const { return tutorialScene; }

  // The level whose scene is the active scene; null in any other scene.
  const LevelData* GetCurrentLevelData() const;
  // The first level after lastCompletedLevel, or the main menu after the last one.
  const SceneReference& GetNextScene(int lastCompletedLevel) const;
  // The first entry for vehicle; null when there is none.
  const VehicleData* TryGetVehicleData(Vehicle vehicle) const;
  // The first entry's thumbnail for vehicle; null when there is none.
  Engine::Sprite* GetCarThumbnail(Vehicle vehicle) const;
  void SetFreePlay(bool value) { freePlay = value; }

 private:
  bool useFog = false;
  bool freePlay = false;
  float initialDeliveryTime = 20;
  float additionalDeliveryTime = 20;
  std::vector<Engine::Ref<VehicleData>> vehicleDatas;
  float laneWidth = 1.5f;
  std::vector<LevelData> levels;
  SceneReference mainMenuScene;
  SceneReference tutorialScene;
};

class TrackData : public ConfigurationAsset {
  ENGINE_ASSET(TrackData, "Zolta.TrackData")
 public:
  template <class V>
  void Reflect(V& v) {
    v("laneWidth", laneWidth);
  }
  float laneWidth = 1.5f;
};

}  // namespace Zolta
