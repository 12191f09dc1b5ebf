#pragma once
// Lays block layouts on new sections; announces the end of its world setup.
#include "engine/core/Event.h"

namespace Zolta {

class BlockSpawner {
 public:
  static inline Engine::Event<> OnFinishSetup;
};

}  // namespace Zolta
