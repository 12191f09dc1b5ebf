#pragma once
// The area after a delivery spot; announces the player leaving it.
#include "engine/core/Event.h"

namespace Zolta {

class ExitDeliveryArea {
 public:
  static inline Engine::Event<int> OnExitDeliveryArea;
};

}  // namespace Zolta
