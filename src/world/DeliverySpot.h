#pragma once
// A delivery spot on the road: every entry of the player's vehicle adds the registry's
// additional delivery time to the run's timer, then announces the delivery with the spot's index.
// The spots in play (active) are listed, so the HUD can point at the next one.
#include <vector>

#include "engine/core/Event.h"
#include "world/DeliveryArea.h"

namespace Zolta {

class DeliverySpot : public DeliveryArea {
  ENGINE_COMPONENT(DeliverySpot, "Zolta.DeliverySpot")
 public:
  static inline Engine::Event<int> OnMakeDelivery;

  // The spot in play nearest beyond z along the road; null when there is none.
  static DeliverySpot* NextAhead(float z);

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Engine::Ref<DeliverySpot>>& InPlay();
};

}  // namespace Zolta
