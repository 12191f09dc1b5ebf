/*
 * Switches the vehicle's mover on and off each frame by the distance to the player. A bump
 * disables this component, which ends those updates; EnableMe starts them again.
 */
#include "vehicles/ActivateVehicleBasedOnDistanceToPlayer.h"

#include "engine/core/GameObject.h"
#include "vehicles/Damager.h"
#include "vehicles/Player.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

void ActivateVehicleBasedOnDistanceToPlayer::Awake() {
  vehicleController = GetComponent<VehicleMover>();
  // Off from the start, so the vehicle does not drive before the first distance check.
  if (vehicleController) vehicleController->SetEnabled(false);
  damager = GetComponent<Damager>();
  if (damager) damager->OnBumpMe.Subscribe<&ActivateVehicleBasedOnDistanceToPlayer::BumpMeResponse>(this);
}

void ActivateVehicleBasedOnDistanceToPlayer::OnDestroy() {
  if (damager) damager->OnBumpMe.Unsubscribe<&ActivateVehicleBasedOnDistanceToPlayer::BumpMeResponse>(this);
}

void ActivateVehicleBasedOnDistanceToPlayer::EnableMe() {
  SetEnabled(true);
  if (vehicleController) vehicleController->ResetMe();
}

Engine::Transform* ActivateVehicleBasedOnDistanceToPlayer::PlayerTransform() {
  // The player may come after the pool's first objects; look until it is there.
  if (!playerTransform)
    if (Player* player = Player::Instance.Get()) playerTransform = &player->transform();
  return playerTransform.Get();
}

void ActivateVehicleBasedOnDistanceToPlayer::Update() {
  VehicleMover* mover = vehicleController.Get();
  Engine::Transform* player = PlayerTransform();
  // Without a player there is no distance to judge, so the mover keeps its state.
  if (!mover || !player) return;
  float distance = glm::length(player->Position() - transform().Position());
  // The comparison is strict: with activateDistance at 75, a vehicle exactly 75 away stays off.
  mover->SetEnabled(distance < activateDistance);
}

}  // namespace Zolta
