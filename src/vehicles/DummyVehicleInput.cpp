/*
 * Gives its set throttle whatever value is asked for, or zero while the raycaster reports a
 * collider ahead.
 */
#include "vehicles/DummyVehicleInput.h"

#include "engine/core/GameObject.h"
#include "vehicles/VehicleRaycaster.h"

namespace Zolta {

void DummyVehicleInput::Awake() { raycaster = GetComponent<VehicleRaycaster>(); }

float DummyVehicleInput::ApplyThrottle(float) {
  const VehicleRaycaster* probes = raycaster.Get();
  return probes && probes->ForwardCollider() ? 0.0f : throttle;
}

}  // namespace Zolta
