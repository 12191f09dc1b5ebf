#pragma once
// Wakes a traffic vehicle's mover only while the player is within activateDistance, and lets
// go of it for good once the vehicle has been knocked away, until the pool hands it out again.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "world/IPooledObjectSubscriber.h"

namespace Zolta {

class Damager;
class VehicleMover;

class ActivateVehicleBasedOnDistanceToPlayer : public Engine::Behaviour, public IPooledObjectSubscriber {
  ENGINE_COMPONENT(ActivateVehicleBasedOnDistanceToPlayer, "Zolta.ActivateVehicleBasedOnDistanceToPlayer")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("activateDistance", activateDistance);
  }

  // Handed out again: watching the distance, with a grounded, kinematic vehicle.
  void EnableMe() override;
  void BumpMeResponse() { SetEnabled(false); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Engine::Transform* PlayerTransform();

  Engine::Ref<VehicleMover> vehicleController;
  float activateDistance = 75;
  Engine::Ref<Engine::Transform> playerTransform;
  Engine::Ref<Damager> damager;
};

}  // namespace Zolta
