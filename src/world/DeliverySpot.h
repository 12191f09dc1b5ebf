#pragma once
// A delivery spot on the road: every entry of the player's vehicle adds the registry's
// additional delivery time to the run's timer, then announces the delivery with the spot's index.
// Its trigger spans one or two lanes, so reaching it takes steering. The spots in play (active)
// are listed, so the HUD and the autopilot can find the next one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/BoxCollider.h"
#include "flow/Enums.h"
#include "world/DeliveryArea.h"

namespace Zolta {

class DeliverySpot : public DeliveryArea {
  ENGINE_COMPONENT(DeliverySpot, "Zolta.DeliverySpot")
 public:
  static inline Engine::Event<int> OnMakeDelivery;

  // The spot in play nearest beyond z along the road; null when there is none.
  static DeliverySpot* NextAhead(float z);
  // Does the trigger reach over the centre of that lane, on a road of laneWidth lanes?
  bool CoversLane(Lane lane, float laneWidth) const;

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Engine::Ref<DeliverySpot>>& InPlay();

  Engine::Ref<Engine::BoxCollider> trigger;
};

}  // namespace Zolta
