/*
 * Turns a frame's key changes into focus moves and clicks. RoleOf sorts each change, HandleKeys
 * passes it to Move or Press, and both find the button to act on through Current. The state is one
 * reference and a shown flag; whether the button can still be used is asked of the layout each
 * time.
 */
#include "engine/ui/UiFocus.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Engine {
namespace {

enum class KeyRole { None, Tab, ArrowNext, ArrowPrevious, Press };

KeyRole RoleOf(const ControlChange& change, bool typing) {
  if (!change.down || change.control.device != InputDevice::Keyboard) return KeyRole::None;
  switch (static_cast<Key>(change.control.code)) {
    case Key::Tab: return KeyRole::Tab;
    case Key::DownArrow:
    case Key::RightArrow: return KeyRole::ArrowNext;
    case Key::UpArrow:
    case Key::LeftArrow: return KeyRole::ArrowPrevious;
    case Key::Enter: return KeyRole::Press;
    case Key::Space: return typing ? KeyRole::None : KeyRole::Press;
    default: return KeyRole::None;
  }
}

}  // namespace

bool UiFocus::Wants(std::span<const ControlChange> changes, bool typing) {
  for (const ControlChange& change : changes)
    if (RoleOf(change, typing) != KeyRole::None) return true;
  return false;
}

void UiFocus::HandleKeys(std::span<const ControlChange> changes, const UiLayout& layout, bool typing) {
  for (const ControlChange& change : changes) {
    switch (RoleOf(change, typing)) {
      case KeyRole::Tab: Move(layout, 1, true); break;
      case KeyRole::ArrowNext: Move(layout, 1, false); break;
      case KeyRole::ArrowPrevious: Move(layout, -1, false); break;
      case KeyRole::Press: Press(layout); break;
      case KeyRole::None: break;
    }
  }
}

Button* UiFocus::Current(const UiLayout& layout) const {
  // The cast holds because Move is what sets focused, and it sets a Button.
  auto* button = static_cast<Button*>(focused.GetObject());
  if (button && layout.CanFocus(*button)) return button;
  return layout.DefaultButton();
}

// With no current button only Tab goes on; an arrow leaves next null and changes nothing.
void UiFocus::Move(const UiLayout& layout, int step, bool startAnywhere) {
  Button* next = nullptr;
  // While the focus is hidden, the first key only shows where it is.
  if (Button* from = Current(layout)) next = shown ? layout.StepFocus(from, step) : from;
  else if (startAnywhere) next = layout.StepFocus(nullptr, step);
  if (!next) return;
  focused.Set(next);
  shown = true;
}

void UiFocus::Press(const UiLayout& layout) {
  Button* button = Current(layout);
  if (!button) return;
  // Set before the click, so that a Reset brought about by the click keeps the last word.
  shown = true;
  button->Click();
}

void UiFocus::Reset() {
  focused.Reset();
  shown = false;
}

}  // namespace Engine
