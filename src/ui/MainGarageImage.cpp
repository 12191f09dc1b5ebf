/*
 * Keeps one Image in step with the garage's selection: Start shows the vehicle from the saved
 * record, and later OnSelectCar events go through the same SelectCarResponse.
 */
#include "ui/MainGarageImage.h"

#include "engine/core/GameObject.h"
#include "progress/PlayerDataManager.h"
#include "ui/ButtonGarageCar.h"

namespace Zolta {

void MainGarageImage::Awake() {
  image = GetComponent<Engine::Image>();
  ButtonGarageCar::OnSelectCar.Subscribe(Engine::Delegate<Vehicle>::Member<&MainGarageImage::SelectCarResponse>(this));
}

void MainGarageImage::Start() {
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr;
  SelectCarResponse(record ? record->PlayerData.vehicle : Vehicle::None);
}

void MainGarageImage::OnDestroy() {
  // Builds the same delegate as Awake, from the same method and object, so that the static event
  // drops this component before it is gone.
  ButtonGarageCar::OnSelectCar.Unsubscribe(
      Engine::Delegate<Vehicle>::Member<&MainGarageImage::SelectCarResponse>(this));
}

void MainGarageImage::SelectCarResponse(Vehicle vehicle) {
  if (!image) return;
  // A missing registry counts as no thumbnail. The image is then disabled, and the next vehicle
  // that has one enables it again.
  Engine::Sprite* thumbnail = registry ? registry->GetCarThumbnail(vehicle) : nullptr;
  image->sprite = thumbnail;
  image->SetEnabled(thumbnail != nullptr);
}

}  // namespace Zolta
