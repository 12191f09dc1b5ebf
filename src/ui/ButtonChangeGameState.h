#pragma once
// A button that requests a game state (the start control of a level, the end-of-run flow).
#include "flow/GameState.h"
#include "ui/ButtonBase.h"

namespace Zolta {

class ButtonChangeGameState : public ButtonBase {
  ENGINE_COMPONENT(ButtonChangeGameState, "Zolta.ButtonChangeGameState")
 public:
  template <class V>
  void Reflect(V& v) {
    ButtonBase::Reflect(v);
    v("gameState", gameState);
  }

  void ClickMe() override;

 private:
  GameState gameState = GameState::None;
};

}  // namespace Zolta
