/*
 * Hits and hearts each pass a refusal check before the count changes, and listeners then learn of
 * it through events. A hit raises the change event first and then either the death or the damage
 * event, not both. The time of the last painful hit is kept to shut out further ones for
 * hurtTimeout seconds.
 */
#include "vehicles/Health.h"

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

// With a timeout of 1, a hit at 10.0 counts as hurting until 11.0. NeverHurt lies far enough back
// that a fresh object is not hurting: 0 < -1000 + 1 is false.
bool Health::IsHurting() const { return Engine::Time::SinceStart() < lastHurtTime + hurtTimeout; }

bool Health::IsGameplay() const {
  const GameStateMachine* machine = GameStateMachine::Instance.Get();
  return machine && machine->GetCurrentState() == GameState::Gameplay;
}

// The first test that matches decides the logged reason. A damager that ignores pain gets past the
// hurt timeout, but not past invincibility.
bool Health::RefusesDamage(const Damager& damager) const {
  const std::string& name = gameObject().Name();
  if (!Enabled()) return Refuse("{} is disabled. Cant take damage from {}", name, damager.gameObject().Name());
  if (!IsGameplay()) return Refuse("{} can only be damaged during gameplay state!", name);
  if (isInvincible) return Refuse("{} is invincible.", name);
  if (!damager.IgnorePain() && IsHurting()) return Refuse("{} is in hurt timeout.", name);
  if (damager.GetDamage() <= 0)
    return Refuse("Damager {} has no damage: {}", damager.gameObject().Name(), damager.GetDamage());
  // Keeps further hits on a dead object from raising OnDie again.
  if (currentHealth <= 0) return Refuse("{} is already dead.", name);
  return false;
}

void Health::TakeDamage(Damager& damager) {
  if (RefusesDamage(damager)) return;
  // Stored before the events, so that their handlers can already ask for it.
  lastDamager = &damager;
  currentHealth -= damager.GetDamage();
  OnChangeHealth.Raise(currentHealth);
  Engine::Log::Format(Engine::LogLevel::Info, this, "{} take damage of {} from {} Health: {}", gameObject().Name(),
                      damager.GetDamage(), damager.gameObject().Name(), currentHealth);
  // A hit that ignores pain starts no timeout, so it does not shield against the next ordinary
  // one.
  if (!damager.IgnorePain()) lastHurtTime = Engine::Time::SinceStart();
  if (currentHealth <= 0) Die();
  else OnTakeDamage.Raise(currentHealth, damager);
}

void Health::Die() { OnDie.Raise(); }

bool Health::RefusesHeal(int value) const {
  const std::string& name = gameObject().Name();
  if (!Enabled()) return Refuse("{} is disabled. Cant add health", name);
  if (!IsGameplay()) return Refuse("{} can only be damaged during gameplay state!", name);
  if (value <= 0) return Refuse("Cannot add health of {}", value);
  if (currentHealth >= maxHealthInUse) return Refuse("{} is already full health.", name);
  return false;
}

void Health::AddHealth(int value) {
  if (RefusesHeal(value)) return;
  // No upper clamp: a heart one below the maximum ends one above it.
  currentHealth += value;
  Engine::Log::Format(Engine::LogLevel::Info, this, "{} add health of {} Health: {}", gameObject().Name(), value,
                      currentHealth);
  OnChangeHealth.Raise(currentHealth);
}

}  // namespace Zolta
