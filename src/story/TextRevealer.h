#pragma once
// Reveals a text label character by character.
#include "engine/core/Event.h"

namespace Zolta {

class TextRevealer {
 public:
  static inline Engine::Event<> OnRevealComplete;
};

}  // namespace Zolta
