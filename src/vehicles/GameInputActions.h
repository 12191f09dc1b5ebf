#pragma once
// The game's action set: the "Player" map (Move Left/Down/Up/Right) and the "UI" map
// (Click, Cancel, Pause). The bindings are the table in GameInputActions.cpp, the one place they
// are written down.
#include "engine/input/InputActionSet.h"

namespace Zolta {

class GameInputActions final : public Engine::InputActionSet {
 public:
  GameInputActions();

  Engine::InputActionMap& Player() const { return player; }
  Engine::InputActionMap& UI() const { return ui; }
  Engine::InputAction& MoveLeft() const { return moveLeft; }
  Engine::InputAction& MoveDown() const { return moveDown; }
  Engine::InputAction& MoveUp() const { return moveUp; }
  Engine::InputAction& MoveRight() const { return moveRight; }
  Engine::InputAction& Click() const { return click; }
  Engine::InputAction& Cancel() const { return cancel; }
  Engine::InputAction& Pause() const { return pause; }

 private:
  Engine::InputActionMap& player;
  Engine::InputActionMap& ui;
  Engine::InputAction& moveLeft;
  Engine::InputAction& moveDown;
  Engine::InputAction& moveUp;
  Engine::InputAction& moveRight;
  Engine::InputAction& click;
  Engine::InputAction& cancel;
  Engine::InputAction& pause;
};

}  // namespace Zolta
