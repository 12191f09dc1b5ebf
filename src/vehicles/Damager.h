#pragma once
// Deals its damage to whatever IDamageable touches it; flashes, and, when set to, is knocked
// away and handed back to its pool four seconds of run time later.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "flow/IGameStateSubscriber.h"
#include "world/IPooledObjectSubscriber.h"

namespace Engine {
class Rigidbody;
}

namespace Zolta {

class IDamageable;
class PooledObject;

class Damager : public Engine::Behaviour, public IGameStateSubscriber, public IPooledObjectSubscriber {
  ENGINE_COMPONENT(Damager, "Zolta.Damager")
 public:
  // Run time a knocked object lies about before it goes back to its pool.
  static constexpr float KnockedSeconds = 4.0f;
  // A victim whose offset to the damager points down by more than this is above it.
  static constexpr Engine::Vector2 Down{0.0f, -1.0f};

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("damage", damage);
    v("triggerOnly", triggerOnly);
    v("bumpOnActivation", bumpOnActivation);
    v("bumpForce", bumpForce);
    v("ignorePain", ignorePain);
  }

  // After every contact handled, with bumpOnActivation.
  Engine::Event<bool> OnDamage;
  // When the knock starts.
  Engine::Event<> OnBumpMe;

  int GetDamage() const { return damage; }
  bool IgnorePain() const { return ignorePain; }
  bool BumpOnActivation() const { return bumpOnActivation; }
  bool IsKnocked() const { return deactivateMe; }

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override;
  // Handed out again by the pool: armed, with a kinematic body.
  void EnableMe() override;

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnCollisionEnter(Engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool IsArmed() const { return Enabled() && !deactivateMe; }
  void Knock(const Engine::Vector3& victimPosition);

  int32_t damage = 1;
  bool triggerOnly = false;
  bool bumpOnActivation = false;
  float bumpForce = 10;
  bool ignorePain = false;
  bool deactivateMe = false;
  float deactivationTime = 0;
  Engine::Ref<Engine::Rigidbody> body;
  Engine::Ref<PooledObject> pooledObject;
};

}  // namespace Zolta
