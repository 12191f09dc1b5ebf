#pragma once
// The area after a delivery spot; announces the player's vehicle entering it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zolta {

class ExitDeliveryArea : public Engine::Behaviour {
  ENGINE_COMPONENT(ExitDeliveryArea, "Zolta.ExitDeliveryArea")
 public:
  static inline Engine::Event<int> OnExitDeliveryArea;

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
