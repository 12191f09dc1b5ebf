#pragma once
// A binding path such as "<Keyboard>/leftArrow" or "<Touchscreen>/primaryTouch/tap", and the
// device control it names. Pen and XR controller bindings are kept as data: no backend of
// this build produces them, so they never fire.
#include <cstdint>
#include <string>

namespace Engine {

enum class InputDevice : int32_t { Keyboard, Mouse, Touchscreen, Pen, XRController };

struct InputControl {
  InputDevice device = InputDevice::Keyboard;
  int32_t code = 0;  // a Key, MouseButton or TouchControl; 0 for devices we do not read
  bool operator==(const InputControl&) const = default;
};

struct InputBinding {
  std::string path;
  InputControl control;

  // Throws ContentError on an unknown device or control (control names ignore case).
  static InputBinding Parse(const std::string& path);
};

}  // namespace Engine
