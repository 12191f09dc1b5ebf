#pragma once
// Lane and throttle commands of the player's vehicle; announces accepted lane changes.
#include "engine/core/Event.h"

namespace Zolta {

class SwipeLaneInput {
 public:
  static inline Engine::Event<> OnMove;
};

}  // namespace Zolta
