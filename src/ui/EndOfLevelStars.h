#pragma once
// Rates the run with stars against the saved local top ten when its state is entered: one
// for finishing, two for beating half the lowest score, three for beating the lowest.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "flow/IGameStateSubscriber.h"
#include "flow/IntVariable.h"

namespace Zolta {

class EndOfLevelStars : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(EndOfLevelStars, "Zolta.EndOfLevelStars")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("score", score);
    v("activeStarOne", activeStarOne);
    v("inactiveStarOne", inactiveStarOne);
    v("activeStarTwo", activeStarTwo);
    v("inactiveStarTwo", inactiveStarTwo);
    v("activeStarThree", activeStarThree);
    v("inactiveStarThree", inactiveStarThree);
    v("starOne", starOne);
    v("starTwo", starTwo);
    v("starThree", starThree);
  }

  void EnterActiveState() override;
  void ExitActiveState() override {}
  void ResetMe() override {}

 private:
  Engine::Ref<IntVariable> score;
  Engine::Ref<Engine::Sprite> activeStarOne;
  Engine::Ref<Engine::Sprite> inactiveStarOne;
  Engine::Ref<Engine::Sprite> activeStarTwo;
  Engine::Ref<Engine::Sprite> inactiveStarTwo;
  Engine::Ref<Engine::Sprite> activeStarThree;
  Engine::Ref<Engine::Sprite> inactiveStarThree;
  Engine::Ref<Engine::Image> starOne;
  Engine::Ref<Engine::Image> starTwo;
  Engine::Ref<Engine::Image> starThree;
};

}  // namespace Zolta
