#pragma once
// Playing the UI with a keyboard. Tab, Down and Right move the focus to the next button in
// drawing order that can take it (wrapping around), Up and Left to the previous; Enter and
// Space press the focused button, or, when none is, the default one (Button::isDefault, the
// topmost that can take the focus). A button can take the focus when the pointer could press
// it (UiLayout::CanFocus), so a screen that is hidden, fading in or covered refuses keys as it
// refuses taps. Arrows act only where a button is focused or a default exists: on a screen
// without either they belong to the game (steering); Tab starts a focus anywhere. The focus
// shows once a key acted on the UI, until the next pointer press; while it is hidden, the
// first navigation key shows it where it is without moving it. While typing (a text field
// takes text) Space is a character and presses nothing; Enter still presses.
#include <span>

#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

namespace Engine {

class Button;
class UiLayout;

class UiFocus {
 public:
  // Whether any of this frame's changes is a key the focus handles (a layout is then needed).
  static bool Wants(std::span<const ControlChange> changes, bool typing = false);
  // Applies the keys that went down, in order, against a layout of this moment.
  void HandleKeys(std::span<const ControlChange> changes, const UiLayout& layout, bool typing = false);
  // A pointer press hides the focus (the player went back to pointing).
  void PointerPressed() { shown = false; }
  // The button the keys act on now: the focused one while it can take the focus, else the default.
  Button* Current(const UiLayout& layout) const;
  // The button to draw highlighted: Current while the focus shows; else null.
  Button* Highlighted(const UiLayout& layout) const { return shown ? Current(layout) : nullptr; }
  void Reset();

 private:
  void Move(const UiLayout& layout, int step, bool startAnywhere);
  void Press(const UiLayout& layout);

  RefBase focused;
  bool shown = false;
};

}  // namespace Engine
