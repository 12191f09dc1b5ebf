#pragma once
// Streams road sections ahead of the player; announces every section laid.
#include "engine/core/Event.h"

namespace Zolta {

class Section;

class SectionSpawner {
 public:
  static inline Engine::Event<Section*> OnSpawnSection;
};

}  // namespace Zolta
