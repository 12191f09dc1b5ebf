#pragma once
// Renders each vehicle template in turn at the spawn point with its own camera and saves the
// picture as <data folder>/<outputFolder>/<template name>.png, for the garage: width × height
// pixels, 4× multisampled, on a transparent background. An authoring tool (zolta
// --make-thumbnails); nothing in the running game uses it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Zolta {

class VehicleThumbnailGenerator final : public Engine::Behaviour {
  ENGINE_COMPONENT(VehicleThumbnailGenerator, "Zolta.VehicleThumbnailGenerator")
 public:
  static constexpr const char* MissingCameraOrSpawn = "Camera or Spawn Point missing!";
  static constexpr const char* MissingTemplates = "No vehicle templates assigned!";
  static constexpr const char* NoCurrentVehicle = "Thumbnail generator: current vehicle is null!";
  static constexpr const char* Complete = "Thumbnail rendering complete! Saved to: ";
  static constexpr int Samples = 4;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("thumbnailCamera", thumbnailCamera);
    v("spawnPoint", spawnPoint);
    v("vehicleTemplates", vehicleTemplates);
    v("outputFolder", outputFolder);
    v("width", width);
    v("height", height);
  }

  // Every set template, one picture each. Answers the error it logged (empty when all were saved).
  std::string GenerateThumbnails();
  // The current vehicle's picture, written to folderPath/<safe name>.png over any earlier one.
  // Answers the error it logged, or empty.
  std::string CaptureThumbnail(const std::string& vehicleName, const std::filesystem::path& folderPath);
  void RemoveCurrentVehicle();
  // fileName with "_" for every character Linux, Windows or macOS refuse in a file name, and
  // for what Windows refuses at its end (dots, spaces); a reserved device name gains a leading
  // "_", and an empty name becomes "_". The result names one file inside its folder.
  static std::string MakeSafeFileName(std::string_view fileName);

  Engine::GameObject* CurrentVehicle() const { return currentVehicle.Get(); }
  std::filesystem::path OutputFolder() const;

 protected:
  void OnDestroy() override { RemoveCurrentVehicle(); }

 private:
  void ShowVehicle(const Engine::GameObject& vehicleTemplate);

  Engine::Ref<Engine::Camera> thumbnailCamera;
  Engine::Ref<Engine::Transform> spawnPoint;
  std::vector<Engine::Ref<Engine::GameObject>> vehicleTemplates;
  std::string outputFolder = "Textures/VehicleThumbnails";  // under the data folder
  int32_t width = 512;
  int32_t height = 512;
  Engine::Ref<Engine::GameObject> currentVehicle;
};

}  // namespace Zolta
