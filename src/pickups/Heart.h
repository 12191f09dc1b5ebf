#pragma once
// A heart: collecting it announces a Health pickup (the player gains a whole heart).
#include "pickups/Pickup.h"

namespace Zolta {

class Heart : public Pickup {
  ENGINE_COMPONENT(Heart, "Zolta.Heart")
 public:
  template <class V>
  void Reflect(V& v) {
    Pickup::Reflect(v);
  }

  void OnPickMeUp(Player& player) override;
};

}  // namespace Zolta
