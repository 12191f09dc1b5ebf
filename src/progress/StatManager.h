#pragma once
// The run's statistics; announces every change.
#include "engine/core/Event.h"
#include "flow/Enums.h"

namespace Zolta {

class StatManager {
 public:
  static inline Engine::Event<StatType, float> OnUpdateStats;
};

}  // namespace Zolta
