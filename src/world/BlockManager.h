#pragma once
// Authoring aid: marks the object under which blocks are put together.
#include "engine/core/Component.h"

namespace Zolta {

class BlockManager : public Engine::Behaviour {
  ENGINE_COMPONENT(BlockManager, "Zolta.BlockManager")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
};

}  // namespace Zolta
