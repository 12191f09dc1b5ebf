/*
 * Makes the object's collider a trigger and launches vehicles that enter it; other objects are
 * ignored.
 */
#include "geometry/RampTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

void RampTrigger::Awake() {
  if (Engine::Collider* volume = GetComponent<Engine::Collider>()) volume->isTrigger = true;
}

void RampTrigger::OnTriggerEnter(Engine::Collider& other) {
  VehicleMover* mover = other.gameObject().GetComponent<VehicleMover>();
  if (!mover || mover->IsAirborne()) return;
  // Raised before Launch, so listeners get the vehicle while it is still on the ground.
  OnJump.Raise(*mover);
  mover->Launch(launchAngle, speedMultiplier);
  Engine::Log::Format(Engine::LogLevel::Verbose, this, "{} launched", other.gameObject().Name());
}

}  // namespace Zolta
