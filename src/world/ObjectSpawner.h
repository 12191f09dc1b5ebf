#pragma once
// A state-bound object with no behaviour of its own: the machine switches it, and the
// IGameStateSubscriber components below it, on and off with its state.
#include "flow/GameStateSubscriber.h"

namespace Zolta {

class ObjectSpawner : public GameStateSubscriber {
  ENGINE_COMPONENT(ObjectSpawner, "Zolta.ObjectSpawner")
 public:
  template <class V>
  void Reflect(V& v) {
    GameStateSubscriber::Reflect(v);
  }
};

}  // namespace Zolta
