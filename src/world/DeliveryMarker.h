#pragma once
// A candidate place for a delivery spot, laid by blocks. Laid during play and far enough from
// the last spot, it takes a spot from the pool at its own place.
#include "engine/core/Component.h"
#include "world/IPooledObjectSubscriber.h"
#include "world/ObjectPool.h"

namespace Zolta {

class DeliveryMarker : public Engine::Behaviour, public IPooledObjectSubscriber {
  ENGINE_COMPONENT(DeliveryMarker, "Zolta.DeliveryMarker")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("deliverySpotVariable", deliverySpotVariable);
  }

  void EnableMe() override;

 private:
  static bool IsPlaying();

  Engine::Ref<PooledObjectVariable> deliverySpotVariable;
};

}  // namespace Zolta
