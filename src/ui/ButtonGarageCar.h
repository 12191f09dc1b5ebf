#pragma once
// A vehicle button of the garage; announces selections and purchases (the price).
#include "engine/core/Event.h"
#include "flow/Enums.h"

namespace Zolta {

class ButtonGarageCar {
 public:
  static inline Engine::Event<Vehicle> OnSelectCar;
  static inline Engine::Event<int> OnBuyCar;
};

}  // namespace Zolta
