/*
 * Passes the mover's current lane and throttle through the input on each update and writes the
 * results back; either half can be switched off, and ResetMe turns both on again.
 */
#include "vehicles/VehicleInputReader.h"

#include "engine/core/GameObject.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

void VehicleInputReader::Awake() { vehicleMover = GetComponent<VehicleMover>(); }

void VehicleInputReader::ResetMe() {
  applyLane = true;
  applyThrottle = true;
}

void VehicleInputReader::Update() {
  AbstractVehicleInput* source = input.Get();
  VehicleMover* mover = vehicleMover.Get();
  if (!source || !mover) return;
  if (applyLane) mover->SetLane(source->ApplyLane(mover->GetLane()));
  if (applyThrottle) mover->SetThrottle(source->ApplyThrottle(mover->Throttle()));
}

}  // namespace Zolta
