/*
 * Takes a delivery spot from the pool when the marker is enabled during gameplay and the distance
 * rule allows it, then puts it at the marker's own position and rotation.
 */
#include "world/DeliveryMarker.h"

#include "flow/GameStateMachine.h"
#include "world/DeliveryMarkers.h"
#include "world/ObjectPool.h"

namespace Zolta {

bool DeliveryMarker::IsPlaying() {
  GameStateMachine* machine = GameStateMachine::Instance.Get();
  return machine && machine->GetCurrentState() == GameState::Gameplay;
}

void DeliveryMarker::EnableMe() {
  DeliveryMarkers* markers = DeliveryMarkers::Instance.Get();
  ObjectPool* pool = ObjectPool::Instance.Get();
  Engine::Transform& placement = transform();
  float z = placement.Position().z;
  if (!IsPlaying() || !markers || !pool || !markers->CanDeliver(z)) return;
  PooledObject* spot = pool->GetPooledObject(deliverySpotVariable.Get());
  // Leaving before AddDeliverySpot keeps the distance free for a later marker.
  if (!spot) return;
  spot->CachedTransform().SetPositionAndRotation(placement.Position(), placement.Rotation());
  markers->AddDeliverySpot(z);
}

}  // namespace Zolta
