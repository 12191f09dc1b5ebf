#pragma once
// A coin: collecting it announces a Coin pickup.
#include "pickups/Pickup.h"

namespace Zolta {

class Coin : public Pickup {
  ENGINE_COMPONENT(Coin, "Zolta.Coin")
 public:
  void OnPickMeUp(Player& player) override;
};

}  // namespace Zolta
