#pragma once
// A delivery spot on the road: every entry of the player's vehicle adds the registry's
// additional delivery time to the run's timer, then announces the delivery with the spot's index.
#include "engine/core/Event.h"
#include "world/DeliveryArea.h"

namespace Zolta {

class DeliverySpot : public DeliveryArea {
  ENGINE_COMPONENT(DeliverySpot, "Zolta.DeliverySpot")
 public:
  static inline Engine::Event<int> OnMakeDelivery;

  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Zolta
