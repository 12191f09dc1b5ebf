#pragma once
// Moves a vehicle along the road by writing its placement every physics step: a smooth glide
// to the current lane's centre, a forward advance of speed x throttle x two multipliers, and
// after a ramp a ballistic flight with the nose along the flight path. The rigid body stays
// kinematic while the mover drives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/Enums.h"
#include "flow/IGameStateSubscriber.h"
#include "flow/Registry.h"

namespace Engine {
class Rigidbody;
}

namespace Zolta {

class Damager;

class VehicleMover : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(VehicleMover, "Zolta.VehicleMover")
 public:
  static constexpr float MaxPitch = 45.0f;
  static constexpr float AirborneSettleSpeed = 10.0f;
  // Launches never start slower than this fraction of the vehicle's own speed.
  static constexpr float MinLaunchThrottle = 0.1f;
  // The registry's own default, for a mover set up without one.
  static constexpr float FallbackLaneWidth = 1.5f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("throttle", throttle);
    v("speed", speed);
    v("laneChangeSpeed", laneChangeSpeed);
    v("gravity", gravity);
    v("landingSettleSpeed", landingSettleSpeed);
  }

  // Centre x of a lane: None shares the centre of Right.
  static float LaneCentre(Lane lane, float laneWidth);

  Engine::Event<> OnLaunch;
  Engine::Event<> OnLand;

  Lane GetLane() const { return lane; }
  float Throttle() const { return throttle; }
  float ThrottleMultiplier() const { return throttleMultiplier; }
  float LevelSpeedMultiplier() const { return levelSpeedMultiplier; }
  float Speed() const { return speed; }
  bool IsAirborne() const { return isAirborne; }
  float TargetX() const { return targetX; }
  int Direction() const { return direction; }
  float AirborneForwardSpeed() const { return airborneForwardSpeed; }
  float AirborneVerticalVelocity() const { return airborneVerticalVelocity; }

  // The current lane is not recomputed, even after a change of lane width.
  void SetLane(Lane newLane);
  void SetThrottle(float value) { throttle = value; }
  void SetThrottleMultiplier(float value) { throttleMultiplier = value; }
  void SetLevelSpeedMultiplier(float value) { levelSpeedMultiplier = value; }
  // Starts a flight (from a ramp); ignored while in flight.
  void Launch(float launchAngleDegrees, float speedMultiplier);
  // Knocked away: stop driving and leave the body to the physics engine.
  void BumpMeResponse() { SetEnabled(false); }
  void EnableMe() { SetEnabled(true); }

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  // Back on the ground with a kinematic body; placement, lane and multipliers stay.
  void ResetMe() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  // Forward (+1) for a yaw of 0 degrees, backward otherwise.
  static int DirectionOf(float yaw);
  // Advances the flight by dt; returns the pitch to settle towards.
  float Fly(float currentZ, float dt);
  float Drive(float currentZ, float dt);
  // Turns the nose towards pitch at the given yaw (degrees).
  void Settle(float pitch, float yaw, float dt);

  Engine::Ref<Registry> registry;
  Lane lane = Lane::None;
  float throttle = 0;
  float throttleMultiplier = 1;
  float levelSpeedMultiplier = 1;
  float speed = 5;
  int direction = 1;
  float laneChangeSpeed = 5;
  float gravity = 20;
  float landingSettleSpeed = 8;
  bool isAirborne = false;
  float airborneVerticalVelocity = 0;
  float airborneHeight = 0;
  float airborneForwardSpeed = 0;
  Engine::Ref<Engine::Rigidbody> body;
  Engine::Ref<Damager> damager;
  float targetX = 0;
  float xPosition = 0;
  float zPosition = 0;
  float xVelocity = 0;
  float originalSpeed = 0;
};

}  // namespace Zolta
