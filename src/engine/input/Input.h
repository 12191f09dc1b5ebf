#pragma once
// Game-side shorthands over the current Runtime's InputSystem. With no InputSystem they
// report no touches, no keys and no buttons, and the tracking calls do nothing.
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

class Input {
 public:
  // Touches of this frame in the order they began; GetTouch(0) is the first active touch.
  static size_t TouchCount();
  static const Touch& GetTouch(size_t index);
  // Counted: each Enable wants one Disable.
  static void EnableTouchTracking();
  static void DisableTouchTracking();

  static bool IsKeyPressed(Key key);
  static bool IsMouseButtonPressed(MouseButton button);
  static Vector2 MousePosition();  // pixels from the bottom-left
};

}  // namespace Engine
