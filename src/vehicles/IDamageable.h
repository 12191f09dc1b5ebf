#pragma once
// Anything a Damager can hurt; the victim decides whether a hit counts.

namespace Zolta {

class Damager;

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(Damager& damager) = 0;
};

}  // namespace Zolta
