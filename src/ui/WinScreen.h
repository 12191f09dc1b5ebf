#pragma once
// Marks the panel shown when a level is won; the scene attaches it, nothing reads it.
#include "engine/core/Component.h"

namespace Zolta {

class WinScreen : public Engine::Behaviour {
  ENGINE_COMPONENT(WinScreen, "Zolta.WinScreen")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
