#pragma once
// Keeps delivery spots apart: a new spot needs deliveryDistance (times the player's level speed
// multiplier) of road since the last one.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Zolta {

class DeliveryMarkers : public Engine::Behaviour {
  ENGINE_COMPONENT(DeliveryMarkers, "Zolta.DeliveryMarkers")
 public:
  static inline Engine::Ref<DeliveryMarkers> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("deliveryDistance", deliveryDistance);
  }

  // Is z far enough beyond the last spot for a new one?
  bool CanDeliver(float zPosition) const;
  void AddDeliverySpot(float deliveryPoint) { lastDeliveryPoint = deliveryPoint; }
  float LastDeliveryPoint() const { return lastDeliveryPoint; }
  float DeliveryDistance() const { return deliveryDistance; }

 protected:
  void Awake() override;

 private:
  float LevelSpeedMultiplier() const;

  float deliveryDistance = 100;
  float lastDeliveryPoint = 0;
  Engine::Ref<Engine::Transform> playerTransform;
};

}  // namespace Zolta
