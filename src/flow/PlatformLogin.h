#pragma once
// Lets the game ask whether a login to the platform is under way without knowing the platform
// client: the client's login answers while it lives.
#include "engine/core/Event.h"

namespace Zolta {

struct PlatformLogin {
  // Each answerer sets the flag when its login is under way, and leaves it alone otherwise.
  static inline Engine::Event<bool&> AskUnderWay;

  static bool UnderWay() {
    bool underWay = false;
    AskUnderWay.Raise(underWay);
    return underWay;
  }
};

}  // namespace Zolta
