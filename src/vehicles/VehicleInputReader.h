#pragma once
// Copies lane and throttle from the vehicle's input (a person's or the traffic logic's) into
// its mover every frame.
#include "engine/core/Component.h"
#include "flow/IGameStateSubscriber.h"
#include "vehicles/AbstractVehicleInput.h"

namespace Zolta {

class VehicleMover;

class VehicleInputReader : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(VehicleInputReader, "Zolta.VehicleInputReader")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("input", input);
    v("applyLane", applyLane);
    v("applyThrottle", applyThrottle);
  }

  void SetApplyLane(bool value) { applyLane = value; }
  void SetApplyThrottle(bool value) { applyThrottle = value; }

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<AbstractVehicleInput> input;
  Engine::Ref<VehicleMover> vehicleMover;
  bool applyLane = true;
  bool applyThrottle = true;
};

}  // namespace Zolta
