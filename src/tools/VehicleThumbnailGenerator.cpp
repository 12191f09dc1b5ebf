/*
 * Makes one picture per template: spawn a copy, capture it, write the PNG, destroy the copy.
 * GenerateThumbnails checks the settings and the folder before it spawns anything, and stops at
 * the first picture that fails, keeping those already written. currentVehicle holds the one copy
 * alive between the steps.
 */
#include "tools/VehicleThumbnailGenerator.h"

#include <algorithm>
#include <system_error>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/SafeFiles.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/PngImage.h"

namespace Zolta {
namespace {

// The resolve averages covered and clear samples, so an edge pixel over the transparent clear
// colour is darkened by its coverage; a PNG's colours are meant unweighted.
void UndoCoverageWeighting(Engine::Pixels& picture) {
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    const unsigned alpha = picture.rgba[i + 3];
    // Zero would divide by zero, and fully covered pixels need no change.
    if (alpha == 0 || alpha == 255) continue;
    // Adding alpha / 2 rounds to nearest: 100 at alpha 128 becomes (25500 + 64) / 128 = 199. The
    // result is capped, as 130 at alpha 128 would give 259 and wrap round in a byte.
    for (size_t c = i; c < i + 3; ++c)
      picture.rgba[c] = static_cast<uint8_t>(std::min(255u, (picture.rgba[c] * 255u + alpha / 2) / alpha));
  }
}

}  // namespace

std::string VehicleThumbnailGenerator::MakeSafeFileName(std::string_view fileName) {
  return Engine::Os::SafeFileName(fileName);
}

std::filesystem::path VehicleThumbnailGenerator::OutputFolder() const {
  // An absolute outputFolder would replace the data folder here, as path's / operator does.
  return std::filesystem::absolute(Engine::Runtime::Current().DataFolder() / outputFolder);
}

std::string VehicleThumbnailGenerator::GenerateThumbnails() {
  if (!thumbnailCamera || !spawnPoint) {
    Engine::Log::Error(MissingCameraOrSpawn, this);
    return MissingCameraOrSpawn;
  }
  if (vehicleTemplates.empty()) {
    Engine::Log::Error(MissingTemplates, this);
    return MissingTemplates;
  }
  const std::filesystem::path folder = OutputFolder();
  std::error_code error;
  // A folder that already exists is no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    const std::string failure = "Thumbnail generator: cannot create " + folder.string() + ": " + error.message();
    Engine::Log::Error(failure, this);
    return failure;
  }
  // Zero alpha makes the background transparent; the camera keeps this colour afterwards.
  thumbnailCamera->clearColor = Engine::Color(0, 0, 0, 0);
  for (const Engine::Ref<Engine::GameObject>& vehicleTemplate : vehicleTemplates) {
    if (!vehicleTemplate) continue;
    // Clears a vehicle left from before, which would otherwise stand in the first picture.
    RemoveCurrentVehicle();
    ShowVehicle(*vehicleTemplate);
    std::string failure = CaptureThumbnail(vehicleTemplate->Name(), folder);
    // Removed before the failure is looked at, so an early return leaves no vehicle in the scene.
    RemoveCurrentVehicle();
    if (!failure.empty()) return failure;
  }
  Engine::Log::Info(std::string(Complete) + folder.string(), this);
  return {};
}

// Uses spawnPoint unchecked; GenerateThumbnails has tested it.
void VehicleThumbnailGenerator::ShowVehicle(const Engine::GameObject& vehicleTemplate) {
  Engine::GameObject* vehicle = Engine::Instantiate(vehicleTemplate, spawnPoint->Position(), spawnPoint->Rotation());
  vehicle->SetName(vehicleTemplate.Name());
  currentVehicle = vehicle;
}

std::string VehicleThumbnailGenerator::CaptureThumbnail(const std::string& vehicleName,
                                                        const std::filesystem::path& folderPath) {
  Engine::Pixels picture;
  Engine::CameraCapture::Take(*thumbnailCamera, width, height, Samples, picture);
  UndoCoverageWeighting(picture);
  const std::filesystem::path file = folderPath / (MakeSafeFileName(vehicleName) + ".png");
  if (Engine::PngImage::Write(file, picture)) return {};
  const std::string failure = "Thumbnail generator: cannot write " + file.string();
  Engine::Log::Error(failure, this);
  return failure;
}

void VehicleThumbnailGenerator::RemoveCurrentVehicle() {
  if (!currentVehicle) {
    Engine::Log::Info(NoCurrentVehicle, this);
    return;
  }
  // At once: the next vehicle is drawn in this same frame.
  Engine::Runtime::Current().DestroyImmediate(currentVehicle.Get());
  // A second call then finds nothing to destroy and only logs, as OnDestroy does after a finished
  // run.
  currentVehicle = nullptr;
}

}  // namespace Zolta
