#pragma once
// A delivery spot on the road; announces a delivery with the spot's index.
#include "engine/core/Event.h"

namespace Zolta {

class DeliverySpot {
 public:
  static inline Engine::Event<int> OnMakeDelivery;
};

}  // namespace Zolta
