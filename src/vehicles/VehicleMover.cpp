/*
 * Integrates a vehicle's position by hand in FixedUpdate, which glides x towards targetX, lets Fly
 * or Drive advance z, and then writes position before rotation. SetLane and Launch do not move the
 * vehicle themselves; they store a target or flight state for the next physics step. isAirborne
 * picks the branch: Launch sets it, and a landing in Fly or a ResetMe clears it.
 */
#include "vehicles/VehicleMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/Damager.h"

namespace Zolta {

float VehicleMover::LaneCentre(Lane lane, float laneWidth) {
  return LaneOffset(lane == Lane::None ? Lane::Right : lane, laneWidth);
}

void VehicleMover::Awake() {
  body = GetComponent<Engine::Rigidbody>();
  if (body) body->SetKinematic(true);
  originalSpeed = speed;
  damager = GetComponent<Damager>();
  if (damager) damager->OnBumpMe.Subscribe<&VehicleMover::BumpMeResponse>(this);
}

void VehicleMover::OnDestroy() {
  if (damager) damager->OnBumpMe.Unsubscribe<&VehicleMover::BumpMeResponse>(this);
}

void VehicleMover::SetLane(Lane newLane) {
  // The input reader calls this on each update, so an unchanged lane leaves early and keeps its
  // target.
  if (newLane == lane) return;
  lane = newLane;
  targetX = LaneCentre(newLane, registry ? registry->LaneWidth() : FallbackLaneWidth);
}

void VehicleMover::ResetMe() {
  if (body) body->SetKinematic(true);
  // Ends a flight without raising OnLand.
  isAirborne = false;
  airborneVerticalVelocity = 0;
  airborneHeight = 0;
}

void VehicleMover::Launch(float launchAngleDegrees, float speedMultiplier) {
  if (isAirborne) return;
  // The angle does not reduce the forward speed: speed 5, full throttle, multipliers of 1 and 30
  // degrees give 5 forward and 5 * 0.5 = 2.5 upward.
  airborneForwardSpeed = throttleMultiplier * (originalSpeed * std::max(throttle, MinLaunchThrottle)) * speedMultiplier;
  airborneHeight = 0;
  isAirborne = true;
  airborneVerticalVelocity = std::sin(glm::radians(launchAngleDegrees)) * airborneForwardSpeed;
  OnLaunch.Raise();
}

int VehicleMover::DirectionOf(float yaw) { return yaw == 0.0f ? 1 : -1; }

void VehicleMover::FixedUpdate() {
  float dt = Engine::Time::FixedDeltaTime();
  Engine::Transform& placement = transform();
  Engine::Vector3 position = placement.Position();
  xPosition = Engine::Math::SmoothDamp(position.x, targetX, xVelocity, laneChangeSpeed * dt, dt);
  // The move below leaves the rotation as it is.
  float yaw = Engine::Math::Yaw(placement.Rotation());
  // Set before Fly or Drive, since both step z by its sign.
  direction = DirectionOf(yaw);
  float pitch = isAirborne ? Fly(position.z, dt) : Drive(position.z, dt);
  placement.SetPosition({xPosition, airborneHeight, zPosition});
  Settle(pitch, yaw, dt);
}

float VehicleMover::Fly(float currentZ, float dt) {
  airborneVerticalVelocity -= gravity * dt;
  airborneHeight += airborneVerticalVelocity * dt;
  zPosition = Engine::Math::MoveTowards(currentZ, currentZ + direction, airborneForwardSpeed * dt);
  if (airborneHeight <= 0) {
    airborneVerticalVelocity = 0;
    airborneHeight = 0;
    isAirborne = false;
    // The flight state is cleared first, so listeners find the mover grounded and may call Launch
    // again.
    OnLand.Raise();
    return 0;
  }
  float pitch = glm::degrees(std::atan2(airborneVerticalVelocity, std::max(airborneForwardSpeed, 0.01f)));
  return std::clamp(pitch, -MaxPitch, MaxPitch);
}

float VehicleMover::Drive(float currentZ, float dt) {
  float step = speed * throttle * throttleMultiplier * levelSpeedMultiplier * dt;
  // The target lies one unit ahead, which also caps a step at 1; speed 5 at full throttle over
  // 0.02 s moves 0.1.
  zPosition = Engine::Math::MoveTowards(currentZ, currentZ + direction, step);
  return 0;
}

void VehicleMover::Settle(float pitch, float yaw, float dt) {
  Engine::Transform& placement = transform();
  // Positive x turns the nose down in this frame, so a nose-up pitch is a negative angle.
  Engine::Quaternion target = Engine::Math::Euler(-pitch, yaw, 0);
  float rate = isAirborne ? AirborneSettleSpeed : landingSettleSpeed;
  // The factor is a share of the remaining turn, such as 8 * 0.02 = 0.16 per step; capping it at 1
  // prevents overshoot.
  placement.SetRotation(Engine::Math::Slerp(placement.Rotation(), target, std::clamp(rate * dt, 0.0f, 1.0f)));
}

}  // namespace Zolta
