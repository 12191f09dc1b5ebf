#pragma once
// One piece of the road, laid end to end with the others along +z. Its start and end markers
// give its length; SetBlock lays a block layout on it with objects from the pool.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "world/BlockVariable.h"

namespace Zolta {

class Section : public Engine::Behaviour {
  ENGINE_COMPONENT(Section, "Zolta.Section")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("blockVariable", blockVariable);
    v("sectionStart", sectionStart);
    v("sectionEnd", sectionEnd);
  }

  Engine::Transform* SectionStart() const { return sectionStart.Get(); }
  Engine::Transform* SectionEnd() const { return sectionEnd.Get(); }
  // sectionEnd.z - sectionStart.z in world coordinates; 0 without both markers.
  float GetLength() const;
  // World z of the end marker (of the origin without one).
  float EndZ() const;
  BlockVariable* GetBlockVariable() const { return blockVariable.Get(); }

  // Objects of kinds without a pool are skipped; the rest of the block is still laid.
  void SetBlock(BlockVariable* block);

 private:
  void LayObject(const SectionObjectData& data) const;

  Engine::Ref<BlockVariable> blockVariable;
  Engine::Ref<Engine::Transform> sectionStart;
  Engine::Ref<Engine::Transform> sectionEnd;
};

}  // namespace Zolta
