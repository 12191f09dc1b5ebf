#pragma once
// The area after a delivery spot; announces the player's vehicle entering it.
#include "engine/core/Event.h"
#include "world/DeliveryArea.h"

namespace Zolta {

class ExitDeliveryArea : public DeliveryArea {
  ENGINE_COMPONENT(ExitDeliveryArea, "Zolta.ExitDeliveryArea")
 public:
  static inline Engine::Event<int> OnExitDeliveryArea;

  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Zolta
