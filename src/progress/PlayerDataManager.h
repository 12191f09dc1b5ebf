#pragma once
// The saved player record; announces the new coin balance.
#include "engine/core/Event.h"

namespace Zolta {

class PlayerDataManager {
 public:
  static inline Engine::Event<int> OnAddCoins;
};

}  // namespace Zolta
