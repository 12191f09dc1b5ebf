#pragma once
// The game's action set: the "Player" map (Move Left/Down/Up/Right) and the "UI" map
// (Click, Cancel). The bindings are the table in GameInputActions.cpp, the one place they
// are written down.
#include "engine/input/InputActionSet.h"

namespace Engine {

class GameInputActions final : public InputActionSet {
 public:
  GameInputActions();

  InputActionMap& Player() const { return player; }
  InputActionMap& UI() const { return ui; }
  InputAction& MoveLeft() const { return moveLeft; }
  InputAction& MoveDown() const { return moveDown; }
  InputAction& MoveUp() const { return moveUp; }
  InputAction& MoveRight() const { return moveRight; }
  InputAction& Click() const { return click; }
  InputAction& Cancel() const { return cancel; }

 private:
  InputActionMap& player;
  InputActionMap& ui;
  InputAction& moveLeft;
  InputAction& moveDown;
  InputAction& moveUp;
  InputAction& moveRight;
  InputAction& click;
  InputAction& cancel;
};

}  // namespace Engine
