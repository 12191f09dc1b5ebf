#pragma once
// Spins its object at a constant rate about the chosen axes (pickups turning on the road).
#include "engine/core/Component.h"

namespace Zolta {

class RotateMe : public Engine::Behaviour {
  ENGINE_COMPONENT(RotateMe, "Zolta.RotateMe")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("x", x);
    v("y", y);
    v("z", z);
    v("rotateAmount", rotateAmount);
  }

  bool x = false;
  bool y = false;
  bool z = false;
  float rotateAmount = 10;  // degrees per second

 protected:
  void Update() override;
};

}  // namespace Zolta
