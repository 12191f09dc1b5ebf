#pragma once
// Authoring aid: holds a block and the objects read from (or to be written to) it.
#include <vector>

#include "engine/core/Component.h"
#include "world/BlockVariable.h"

namespace Zolta {

class BlockReader : public Engine::Behaviour {
  ENGINE_COMPONENT(BlockReader, "Zolta.BlockReader")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("blockVariable", blockVariable);
    v("objects", objects);
  }

  BlockVariable* GetBlockVariable() const { return blockVariable.Get(); }
  const std::vector<SectionObjectData>& Objects() const { return objects; }

 private:
  Engine::Ref<BlockVariable> blockVariable;
  std::vector<SectionObjectData> objects;
};

}  // namespace Zolta
