#pragma once
// Marks the panel of the in-run HUD; the scene attaches it, nothing reads it.
#include "engine/core/Component.h"

namespace Zolta {

class GameplayUI : public Engine::Behaviour {
  ENGINE_COMPONENT(GameplayUI, "Zolta.GameplayUI")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
