#pragma once
// A trigger volume that ends a tutorial stage.
#include "engine/core/Event.h"
#include "flow/Enums.h"

namespace Zolta {

class EndTutorialStage {
 public:
  static inline Engine::Event<TutorialStage, bool> OnEndTutorialStage;
};

}  // namespace Zolta
