#pragma once
// What drives a vehicle, a person or the traffic logic: the lane to be in and the throttle
// to use, given the mover's current ones.
#include "engine/core/Component.h"
#include "flow/Enums.h"

namespace Zolta {

class AbstractVehicleInput : public Engine::Behaviour {
 public:
  virtual Lane ApplyLane(Lane lane) = 0;
  virtual float ApplyThrottle(float throttle) = 0;
};

}  // namespace Zolta
