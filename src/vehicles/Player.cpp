/*
 * Ties the vehicle's components together by answering events from Health and Pickup. A survived
 * hit leads to TakeDamageResponse, which changes invincibility, speed and steering, and
 * HurtSequence puts all three back. A fatal hit leads to DieResponse, which hands the vehicle over
 * to physics. Both paths are passed on as static events, so listeners need no reference to the
 * player.
 */
#include "vehicles/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fx/VFXManager.h"
#include "pickups/Pickup.h"
#include "vehicles/Damager.h"
#include "vehicles/SwipeLaneInput.h"
#include "vehicles/VehicleMover.h"

namespace Zolta {

void Player::Awake() {
  isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Info, "More than on {} fiund in scene.Destroying slef...");
  // A duplicate stops before it subscribes, and OnDestroy checks the same flag, so it neither
  // reacts to pickups nor unsubscribes what it never subscribed.
  if (!isInstance) return;
  myTransform = &transform();
  body = GetComponent<Engine::Rigidbody>();
  collider = GetComponent<Engine::Collider>();
  health = GetComponent<Health>();
  swipeLaneInput = GetComponent<SwipeLaneInput>();
  if (!vehicleMover) vehicleMover = GetComponent<VehicleMover>();
  if (Health* h = health.Get()) {
    h->OnTakeDamage.Subscribe<&Player::TakeDamageResponse>(this);
    h->OnDie.Subscribe<&Player::DieResponse>(this);
    // While this is set Health refuses each hit, so no hurt sequence starts that would clear it at
    // its end.
    if (registry && registry->FreePlay()) h->SetInvincible(true);
  }
  Pickup::OnPickupItem.Subscribe<&Player::PickupItemResponse>(this);
}

void Player::OnDestroy() {
  if (!isInstance) return;
  if (Health* h = health.Get()) {
    h->OnTakeDamage.Unsubscribe<&Player::TakeDamageResponse>(this);
    h->OnDie.Unsubscribe<&Player::DieResponse>(this);
  }
  Pickup::OnPickupItem.Unsubscribe<&Player::PickupItemResponse>(this);
}

bool Player::IsDead() const {
  const Health* h = health.Get();
  return h && h->IsDead();
}

Engine::Transform& Player::MyTransform() {
  // Lets callers ask for the transform before Awake has stored it.
  if (!myTransform) myTransform = &transform();
  return *myTransform;
}

void Player::SetLevelSpeedMultiplier(float value) {
  if (VehicleMover* mover = vehicleMover.Get()) mover->SetLevelSpeedMultiplier(value);
}

void Player::TakeDamageResponse(int, Damager& damager) {
  // Such a hit has already cost health, but it starts no hurt phase: speed, steering and
  // invincibility stay as they are.
  if (damager.IgnorePain()) return;
  // Set before the sequence starts, so no second hit can begin another sequence that overlaps this
  // one.
  if (Health* h = health.Get()) h->SetInvincible(true);
  if (VehicleMover* mover = vehicleMover.Get()) mover->SetThrottleMultiplier(HurtThrottleMultiplier);
  if (SwipeLaneInput* input = swipeLaneInput.Get()) input->SetEnabled(false);
  StartCoroutine(HurtSequence());
  OnHurt.Raise();
}

void Player::ShowVehicle(bool visible) {
  if (Engine::MeshRenderer* model = vehicleMeshRenderer.Get()) model->SetEnabled(visible);
}

// Lasts FlickerRounds times two waits, 5 * (0.1 + 0.1) = 1 second. Each round ends with the model
// shown, so the vehicle is visible when the phase is over.
Engine::Coroutine Player::HurtSequence() {
  for (int round = 0; round < FlickerRounds; ++round) {
    ShowVehicle(false);
    co_await Engine::WaitForSeconds(FlickerSeconds);
    ShowVehicle(true);
    co_await Engine::WaitForSeconds(FlickerSeconds);
  }
  if (VehicleMover* mover = vehicleMover.Get()) mover->SetThrottleMultiplier(1);
  if (Health* h = health.Get()) h->SetInvincible(false);
  if (SwipeLaneInput* input = swipeLaneInput.Get()) input->SetEnabled(true);
  // Raised last, when speed, damage and steering are back to normal for the listeners.
  OnHurtComplete.Raise();
}

void Player::DieResponse() {
  if (VehicleMover* mover = vehicleMover.Get()) mover->SetEnabled(false);
  // The collider turns solid before the body turns dynamic, so the body takes it along.
  if (Engine::Collider* box = collider.Get()) box->isTrigger = false;
  Knock();
  if (VFXManager* effects = VFXManager::Instance.Get()) effects->PlayVFX(VFXType::BigExplosion, transform().Position());
  OnDie.Raise();
}

// Throws the wreck along its heading. With a force of 20 it gets 20 forward and 15 up, plus a
// random spin of at most 5. The body must stop being kinematic first, since forces do not move a
// kinematic one.
void Player::Knock() {
  Engine::Rigidbody* rb = body.Get();
  if (!rb) return;
  rb->SetKinematic(false);
  Engine::Vector3 forward = transform().Forward();
  rb->AddForce({forward.x * deathBumpForce, 0.75f * deathBumpForce, forward.z * deathBumpForce},
               Engine::ForceMode::VelocityChange);
  rb->AddTorque(Engine::Random::InsideUnitSphere() * deathBumpForce * 0.25f, Engine::ForceMode::VelocityChange);
}

void Player::PickupItemResponse(PickupType type, Engine::Vector3) {
  // Coins pass by here; only hearts change the vehicle, and Health may still refuse them.
  if (type != PickupType::Health) return;
  if (Health* h = health.Get()) h->AddHealth(HeartHealth);
}

}  // namespace Zolta
