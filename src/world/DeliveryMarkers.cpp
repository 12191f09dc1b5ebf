/*
 * Answers whether a z lies far enough past the last recorded spot, with a multiplier of 1 when
 * there is no player or mover.
 */
#include "world/DeliveryMarkers.h"

#include "engine/core/SingleInstance.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/PlayerPlacement.h"

namespace Zolta {

void DeliveryMarkers::Awake() {
  if (!Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than one {} exists. Destroying self..."))
    return;
  playerTransform = FindPlayerPlacement();
}

float DeliveryMarkers::LevelSpeedMultiplier() const {
  Player* player = Player::Instance.Get();
  VehicleMover* mover = player ? player->GetVehicleMover() : nullptr;
  return mover ? mover->LevelSpeedMultiplier() : 1.0f;
}

bool DeliveryMarkers::CanDeliver(float zPosition) const {
  // A last spot at 250 and a multiplier of 1.5 need z above 250 + 100 * 1.5 = 400.
  return lastDeliveryPoint + deliveryDistance * LevelSpeedMultiplier() < zPosition;
}

}  // namespace Zolta
