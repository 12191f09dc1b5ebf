#pragma once
// A coin or heart on the road; announces what was picked up, and where.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "flow/Enums.h"

namespace Zolta {

class Pickup {
 public:
  static inline Engine::Event<PickupType, Engine::Vector3> OnPickupItem;
};

}  // namespace Zolta
