#pragma once
// Lays hill scenery beside the road at a fixed spacing.
#include "world/AbstractObjectSpawner.h"

namespace Zolta {

class HillSpawner : public AbstractObjectSpawner {
  ENGINE_COMPONENT(HillSpawner, "Zolta.HillSpawner")
 public:
  template <class V>
  void Reflect(V& v) {
    AbstractObjectSpawner::Reflect(v);
  }
};

}  // namespace Zolta
