#pragma once
// Leaves the results: a score that makes the local top ten goes to the name entry when the
// scene has that state, any other score (or a scene without it) to the leaderboard.
#include "engine/core/Object.h"
#include "flow/IntVariable.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonResultsScreen : public ButtonBase {
  ENGINE_COMPONENT(ButtonResultsScreen, "Zolta.ButtonResultsScreen")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("score", score);
  }

  void ClickMe() override;

 private:
  bool Qualifies() const;

  Engine::Ref<IntVariable> score;
};

}  // namespace Zolta
