/*
 * Swaps the mesh through one method, SelectCarResponse, fed from two sources: Start passes the
 * saved vehicle and the garage's event passes later choices.
 */
#include "ui/UpdatePlayerCarMesh.h"

#include "progress/PlayerDataManager.h"
#include "ui/ButtonGarageCar.h"

namespace Zolta {

void UpdatePlayerCarMesh::Awake() { ButtonGarageCar::OnSelectCar.Subscribe<&UpdatePlayerCarMesh::SelectCarResponse>(this); }

void UpdatePlayerCarMesh::Start() {
  const PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  // Without a manager or a player record the body from the scene stays.
  if (const PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr)
    SelectCarResponse(record->PlayerData.vehicle);
}

// The event belongs to the class, not to a button, so it could otherwise still call this object
// after its end.
void UpdatePlayerCarMesh::OnDestroy() {
  ButtonGarageCar::OnSelectCar.Unsubscribe<&UpdatePlayerCarMesh::SelectCarResponse>(this);
}

void UpdatePlayerCarMesh::SelectCarResponse(Vehicle vehicle) {
  const VehicleData* data = registry ? registry->TryGetVehicleData(vehicle) : nullptr;
  // A description without a body would leave the player invisible: that keeps the body too.
  if (data && data->mesh && meshFilter) meshFilter->SetMesh(data->mesh.Get());
}

}  // namespace Zolta
