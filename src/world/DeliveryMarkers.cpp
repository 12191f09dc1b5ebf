#include "world/DeliveryMarkers.h"

#include <fmt/format.h>

#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"
#include "world/PlayerPlacement.h"
#include "world/SingleInstance.h"

namespace Zolta {

void DeliveryMarkers::Awake() {
  if (!TakeInstance(Instance, *this, Engine::LogLevel::Info,
                    fmt::format("More than one {} exists. Destroying self...", StaticTypeName)))
    return;
  playerTransform = FindPlayerPlacement();
}

float DeliveryMarkers::LevelSpeedMultiplier() const {
  Player* player = Player::Instance.Get();
  VehicleMover* mover = player ? player->GetVehicleMover() : nullptr;
  return mover ? mover->LevelSpeedMultiplier() : 1.0f;
}

bool DeliveryMarkers::CanDeliver(float zPosition) const {
  return lastDeliveryPoint + deliveryDistance * LevelSpeedMultiplier() < zPosition;
}

}  // namespace Zolta
