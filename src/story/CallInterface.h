#pragma once
// The intro phone call screen.
#include "engine/core/Event.h"

namespace Zolta {

class CallInterface {
 public:
  static inline Engine::Event<> OnAnswerCall;
};

}  // namespace Zolta
