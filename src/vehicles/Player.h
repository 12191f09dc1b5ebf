#pragma once
// The player's vehicle: death and the hurt phase.
#include "engine/core/Event.h"

namespace Zolta {

class Player {
 public:
  static inline Engine::Event<> OnDie;
  static inline Engine::Event<> OnHurt;
  static inline Engine::Event<> OnHurtComplete;
};

}  // namespace Zolta
