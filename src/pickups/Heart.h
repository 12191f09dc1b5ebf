#pragma once
// A heart: collecting it announces a Health pickup (the player gains a whole heart).
#include "pickups/Pickup.h"

namespace Zolta {

class Heart : public Pickup {
  ENGINE_COMPONENT(Heart, "Zolta.Heart")
 public:
  void OnPickMeUp(Player& player) override;
};

}  // namespace Zolta
