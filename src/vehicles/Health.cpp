#include "vehicles/Health.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/GameStateMachine.h"
#include "vehicles/Damager.h"

namespace Zolta {

void Health::Awake() {
  currentHealth = maxHealth;
  maxHealthInUse = maxHealth;
  hurtTimeoutInUse = hurtTimeout;
  lastHurtTime = NeverHurt;
}

void Health::Start() { OnChangeHealth.Raise(currentHealth); }

Damager* Health::GetLastDamager() const { return lastDamager.Get(); }

bool Health::IsHurting() const { return Engine::Time::SinceStart() < lastHurtTime + hurtTimeout; }

bool Health::IsGameplay() const {
  const GameStateMachine* machine = GameStateMachine::Instance.Get();
  return machine && machine->GetCurrentState() == GameState::Gameplay;
}

std::string Health::DamageRefusal(const Damager& damager) const {
  const std::string& name = gameObject().Name();
  if (!Enabled()) return name + " is disabled. Cant take damage from " + damager.gameObject().Name();
  if (!IsGameplay()) return name + " can only be damaged during gameplay state!";
  if (isInvincible) return name + " is invincible.";
  if (!damager.IgnorePain() && IsHurting()) return name + " is in hurt timeout.";
  if (damager.GetDamage() <= 0)
    return fmt::format("Damager {} has no damage: {}", damager.gameObject().Name(), damager.GetDamage());
  if (currentHealth <= 0) return name + " is already dead.";
  return {};
}

void Health::TakeDamage(Damager& damager) {
  if (std::string refusal = DamageRefusal(damager); !refusal.empty()) {
    Engine::Log::Info(refusal, this);
    return;
  }
  lastDamager = &damager;
  currentHealth -= damager.GetDamage();
  OnChangeHealth.Raise(currentHealth);
  Engine::Log::Info(fmt::format("{} take damage of {} from {} Health: {}", gameObject().Name(), damager.GetDamage(),
                                damager.gameObject().Name(), currentHealth),
                    this);
  if (!damager.IgnorePain()) lastHurtTime = Engine::Time::SinceStart();
  if (currentHealth <= 0) Die();
  else OnTakeDamage.Raise(currentHealth, damager);
}

void Health::Die() { OnDie.Raise(); }

std::string Health::HealRefusal(int value) const {
  const std::string& name = gameObject().Name();
  if (!Enabled()) return name + " is disabled. Cant add health";
  if (!IsGameplay()) return name + " can only be damaged during gameplay state!";
  if (value <= 0) return fmt::format("Cannot add health of {}", value);
  if (currentHealth >= maxHealthInUse) return name + " is already full health.";
  return {};
}

void Health::AddHealth(int value) {
  if (std::string refusal = HealRefusal(value); !refusal.empty()) {
    Engine::Log::Info(refusal, this);
    return;
  }
  // No upper clamp: a heart one below the maximum ends one above it.
  currentHealth += value;
  Engine::Log::Info(fmt::format("{} add health of {} Health: {}", gameObject().Name(), value, currentHealth), this);
  OnChangeHealth.Raise(currentHealth);
}

}  // namespace Zolta
