#pragma once
// Turns key presses and swipes into the player's commands.
#include "engine/core/Event.h"

namespace Zolta {

class InputReader {
 public:
  static inline Engine::Event<> OnMoveLeft;
  static inline Engine::Event<> OnMoveRight;
  static inline Engine::Event<> OnMoveDown;
  static inline Engine::Event<> OnMoveUp;
  static inline Engine::Event<> OnClick;
  static inline Engine::Event<> OnCancel;
};

}  // namespace Zolta
