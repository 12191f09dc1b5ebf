#pragma once
// The mouse's buttons and position as the input backends feed them.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class MouseButton : int32_t { LeftButton, RightButton, MiddleButton, Count };

class Mouse {
 public:
  // Values outside the enumeration read as up and are not stored.
  bool IsPressed(MouseButton button) const { return Valid(button) && pressed[Index(button)]; }
  void Set(MouseButton button, bool down) {
    if (Valid(button)) pressed[Index(button)] = down;
  }
  // Pixels from the bottom-left corner of the screen, y up.
  Vector2 Position() const { return position; }
  void SetPosition(Vector2 value) { position = value; }

 private:
  static bool Valid(MouseButton button) { return button >= MouseButton::LeftButton && button < MouseButton::Count; }
  static size_t Index(MouseButton button) { return static_cast<size_t>(button); }
  std::array<bool, static_cast<size_t>(MouseButton::Count)> pressed{};
  Vector2 position{0, 0};
};

}  // namespace Engine

ENGINE_ENUM(Engine::MouseButton, {"LeftButton", 0}, {"RightButton", 1}, {"MiddleButton", 2});
