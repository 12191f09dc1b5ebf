#pragma once
// A trigger volume that starts a tutorial stage.
#include "engine/core/Event.h"
#include "flow/Enums.h"

namespace Zolta {

class StartTutorialStage {
 public:
  static inline Engine::Event<TutorialStage> OnStartTutorialStage;
};

}  // namespace Zolta
