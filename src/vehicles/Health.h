#pragma once
// Health in half hearts: hits (through a Damager), hearts, the hurt timeout, death. Every
// refused change leaves the health as it was and only writes a log line.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "flow/IGameStateSubscriber.h"
#include "vehicles/IDamageable.h"

namespace Zolta {

class Damager;

class Health : public Engine::Behaviour, public IGameStateSubscriber, public IDamageable {
  ENGINE_COMPONENT(Health, "Zolta.Health")
 public:
  static constexpr double NeverHurt = -1000;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("maxHealth", maxHealth);
    v("hurtTimeout", hurtTimeout);
  }

  // An accepted hit that leaves the health at 0 or below.
  Engine::Event<> OnDie;
  // An accepted hit that leaves the health above 0: (current health, damager).
  Engine::Event<int, Damager&> OnTakeDamage;
  // On the first frame and on every change through a hit or AddHealth.
  Engine::Event<int> OnChangeHealth;

  int CurrentHealth() const { return currentHealth; }
  int MaxHealth() const { return maxHealthInUse; }
  int HurtTimeout() const { return hurtTimeoutInUse; }
  bool IsDead() const { return currentHealth <= 0; }
  bool IsHurting() const;
  bool HasFullHealth() const { return currentHealth == maxHealthInUse; }
  bool IsInvincible() const { return isInvincible; }
  void SetInvincible(bool value) { isInvincible = value; }
  Damager* GetLastDamager() const;
  // Back to the maximum without an event.
  void RestoreHealth() { currentHealth = maxHealthInUse; }

  virtual void Die();
  void TakeDamage(Damager& damager) override;
  virtual void AddHealth(int value);

  void EnterActiveState() override { SetEnabled(true); }
  void ExitActiveState() override { SetEnabled(false); }
  void ResetMe() override { RestoreHealth(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool IsGameplay() const;
  // Log why a hit from damager (or a heart of value) does not count; false when it counts.
  bool RefusesDamage(const Damager& damager) const;
  bool RefusesHeal(int value) const;
  // Logs the reason (formatted on the stack: hits and hearts come mid-run); always true.
  template <class... Args>
  bool Refuse(fmt::format_string<Args...> reason, Args&&... args) const {
    Engine::Log::Format(Engine::LogLevel::Info, this, reason, std::forward<Args>(args)...);
    return true;
  }

  int32_t maxHealth = 6;
  int32_t hurtTimeout = 1;
  int currentHealth = 0;
  int maxHealthInUse = 0;
  int hurtTimeoutInUse = 0;
  double lastHurtTime = NeverHurt;  // engine time of the last hit that did not ignore pain
  bool isInvincible = false;
  Engine::Ref<Damager> lastDamager;
};

}  // namespace Zolta
