#pragma once
// Fills the results panel with the run's four counters when its state is entered: coins
// "000", deliveries "00", distance plain, score "000000". Later changes are not followed.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "flow/IGameStateSubscriber.h"
#include "flow/IntVariable.h"

namespace Zolta {

class ResultsUIScreen : public Engine::Behaviour, public IGameStateSubscriber {
  ENGINE_COMPONENT(ResultsUIScreen, "Zolta.ResultsUIScreen")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("coinsCollectedText", coinsCollectedText);
    v("deliveriesMadeText", deliveriesMadeText);
    v("distanceTravelledText", distanceTravelledText);
    v("scoreText", scoreText);
    v("coinsCollected", coinsCollected);
    v("deliveriesMade", deliveriesMade);
    v("distanceTravelled", distanceTravelled);
    v("score", score);
  }

  void EnterActiveState() override;
  void ExitActiveState() override {}
  void ResetMe() override {}

 private:
  Engine::Ref<Engine::Text> coinsCollectedText;
  Engine::Ref<Engine::Text> deliveriesMadeText;
  Engine::Ref<Engine::Text> distanceTravelledText;
  Engine::Ref<Engine::Text> scoreText;
  Engine::Ref<IntVariable> coinsCollected;
  Engine::Ref<IntVariable> deliveriesMade;
  Engine::Ref<IntVariable> distanceTravelled;
  Engine::Ref<IntVariable> score;
};

}  // namespace Zolta
