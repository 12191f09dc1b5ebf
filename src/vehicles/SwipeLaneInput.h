#pragma once
// The player's chosen lane and throttle: left and right step between the four driving lanes,
// down brakes, and the throttle creeps back to its cruising value. Commands are ignored while
// the component is disabled (the player's hurt phase).
#include "engine/core/Event.h"
#include "vehicles/AbstractVehicleInput.h"

namespace Zolta {

class SwipeLaneInput : public AbstractVehicleInput {
  ENGINE_COMPONENT(SwipeLaneInput, "Zolta.SwipeLaneInput")
 public:
  // After every accepted left or right command, also when the lane could not change.
  static inline Engine::Event<> OnMove;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("lane", lane);
    v("throttle", throttle);
    v("minThrottle", minThrottle);
    v("maxThrottleDelta", maxThrottleDelta);
    v("brakeAmount", brakeAmount);
  }

  Lane ApplyLane(Lane) override { return lane; }
  float ApplyThrottle(float) override { return throttle; }

  Lane GetLane() const { return lane; }
  void SetLane(Lane value) { lane = value; }
  float Throttle() const { return throttle; }
  float TargetThrottle() const { return targetThrottle; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void MoveLeft();
  void MoveRight();
  void MoveDown();

  Lane lane = Lane::None;
  float throttle = 1;
  float targetThrottle = 1;
  float minThrottle = 0.5f;
  float maxThrottleDelta = 0.01f;
  float brakeAmount = 0.1f;
};

}  // namespace Zolta
