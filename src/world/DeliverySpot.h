#pragma once
// A delivery spot on the road: every entry of the player's vehicle adds the registry's
// additional delivery time to the run's timer, then announces the delivery with the spot's index.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zolta {

class DeliverySpot : public Engine::Behaviour {
  ENGINE_COMPONENT(DeliverySpot, "Zolta.DeliverySpot")
 public:
  static inline Engine::Event<int> OnMakeDelivery;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("index", index);
  }

  int Index() const { return index; }

  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  int32_t index = 0;
};

}  // namespace Zolta
