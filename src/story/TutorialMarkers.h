#pragma once
// Markers the tutorial scene puts on its objects, so that they can be told apart; they hold
// nothing and do nothing.
#include "engine/core/Component.h"

namespace Zolta {

class TutorialArrow : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialArrow, "Zolta.TutorialArrow")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

class TutorialManager : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialManager, "Zolta.TutorialManager")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

class TutorialPlayer : public Engine::Behaviour {
  ENGINE_COMPONENT(TutorialPlayer, "Zolta.TutorialPlayer")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
