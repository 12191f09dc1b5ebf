#pragma once
// Drives a traffic vehicle: keeps the lane its layout gave it and stops dead while anything
// is in the path ahead.
#include "vehicles/AbstractVehicleInput.h"

namespace Zolta {

class VehicleRaycaster;

class DummyVehicleInput : public AbstractVehicleInput {
  ENGINE_COMPONENT(DummyVehicleInput, "Zolta.DummyVehicleInput")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("lane", lane);
    v("throttle", throttle);
  }

  Lane ApplyLane(Lane) override { return lane; }
  float ApplyThrottle(float) override;

  Lane GetLane() const { return lane; }
  void SetLane(Lane value) { lane = value; }
  float Throttle() const { return throttle; }

 protected:
  void Awake() override;

 private:
  Lane lane = Lane::None;
  float throttle = 1;
  Engine::Ref<VehicleRaycaster> raycaster;
};

}  // namespace Zolta
