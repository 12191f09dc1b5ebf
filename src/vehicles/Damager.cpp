#include "vehicles/Damager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "flow/Extensions.h"
#include "flow/GameManager.h"
#include "fx/VFXManager.h"
#include "vehicles/IDamageable.h"
#include "world/ObjectPool.h"
#include "world/PooledObject.h"

namespace Zolta {

namespace {

// The pooled object of this object or, failing that, of its nearest ancestor.
PooledObject* FindPooledObject(const Engine::Transform& start) {
  for (const Engine::Transform* t = &start; t; t = t->Parent())
    if (PooledObject* found = t->gameObject().GetComponent<PooledObject>()) return found;
  return nullptr;
}

float RunTime() {
  const GameManager* manager = GameManager::Instance.Get();
  return manager ? manager->GameTime() : 0.0f;
}

}  // namespace

void Damager::Awake() {
  pooledObject = FindPooledObject(transform());
  body = GetComponent<Engine::Rigidbody>();
  if (body) body->SetKinematic(true);
}

void Damager::ResetMe() {
  deactivateMe = false;
  SetEnabled(true);
}

void Damager::EnableMe() {
  // A knocked object may come back before its delay ran out (a deactivation volume took it).
  deactivateMe = false;
  if (body) body->SetKinematic(true);
}

void Damager::OnTriggerEnter(Engine::Collider& other) {
  if (!IsArmed()) return;
  Engine::GameObject& victimObject = other.gameObject();
  IDamageable* victim = victimObject.GetComponent<IDamageable>();
  if (!victim) return;
  // A victim above the damager (jumping onto or over it) is not hurt.
  if (!Extensions::DotTest(victimObject.transform(), transform(), Down)) victim->TakeDamage(*this);
  if (bumpOnActivation && body) Knock(victimObject.transform().Position());
  if (VFXManager* effects = VFXManager::Instance.Get()) effects->PlayVFX(VFXType::Flash, transform().Position());
  OnDamage.Raise(bumpOnActivation);
}

void Damager::OnCollisionEnter(Engine::Collision& collision) {
  if (!IsArmed() || triggerOnly || !collision.collider) return;
  IDamageable* victim = collision.collider->gameObject().GetComponent<IDamageable>();
  if (!victim) return;
  victim->TakeDamage(*this);
  OnDamage.Raise(bumpOnActivation);
}

void Damager::Knock(const Engine::Vector3& victimPosition) {
  OnBumpMe.Raise();
  body->SetKinematic(false);
  // Damager and victim at one point give no direction: the knock is then straight up.
  Engine::Vector3 away = Engine::Math::Normalized(transform().Position() - victimPosition);
  body->AddForce({away.x * bumpForce, bumpForce, away.z * bumpForce}, Engine::ForceMode::VelocityChange);
  body->AddTorque(Engine::Random::InsideUnitSphere() * bumpForce * 0.25f, Engine::ForceMode::VelocityChange);
  deactivateMe = true;
  deactivationTime = RunTime() + KnockedSeconds;
}

void Damager::Update() {
  if (!deactivateMe || RunTime() <= deactivationTime) return;
  deactivateMe = false;
  if (PooledObject* pooled = pooledObject.Get()) pooled->Release();
}

}  // namespace Zolta
