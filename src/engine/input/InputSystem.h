#pragma once
// The input frame system: devices (keyboard, mouse, touchscreen, screen) as state fed by
// backends through queued events, the action maps it starts, synthetic swipes and the input
// script. Add one to the Runtime; components find it with FindSystem<InputSystem>() or use
// the Input and Screen facades.
//
// ProcessInput, once per frame after pending Starts and before the fixed steps:
//   1. due input-script entries run (their keys and swipes join the queue),
//   2. synthetic swipes queue their touch events,
//   3. touches advance a phase (ended ones go, the rest become stationary),
//   4. the events queued since the last frame apply in order; each control that goes down
//      starts the actions bound to it, synchronously, and each key or mouse button that goes
//      down or up joins the frame's Changes; a change of window focus raises OnFocusChanged.
// Events queued by handlers during step 4 apply in the next frame.
// Changes keeps a press and its release that arrive within one frame, which the devices'
// pressed state (sampled once the frame's events applied) cannot show.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Screen.h"
#include "engine/input/SwipeGestures.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

class InputAction;
class InputActionMap;

// A key or mouse button that went down or up, with the mouse position at that moment.
struct ControlChange {
  InputControl control;
  bool down = false;
  Vector2 pointer{0, 0};
};

class InputSystem final : public FrameSystem {
 public:
  static constexpr float DefaultSwipeSeconds = 0.1f;
  static constexpr float UnknownDpi = 96;  // assumed where the screen reports none
  static constexpr float TapRadiusInches = 0.1f;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The current Runtime's InputSystem; null when there is none.
  static InputSystem* Current();

  void ProcessInput() override;

  // Queued; applied at the next ProcessInput. Positions in pixels from the bottom-left, y up.
  void InjectKey(Key key, bool down);
  void InjectMouseButton(MouseButton button, bool down);
  void InjectMouseMove(Vector2 position);
  // phase: Began, Moved, Ended or Canceled (Stationary is what a frame without events gives).
  void InjectTouch(int64_t id, TouchPhase phase, Vector2 position);
  // A touch from from to to over duration unscaled seconds; returns its id.
  int64_t Swipe(Vector2 from, Vector2 to, float duration = DefaultSwipeSeconds);
  // A finger's tap at a point: a touch that begins there in the next frame and ends there in
  // the one after, so whatever is at the point then takes it, as from a player. Returns its id.
  int64_t Tap(Vector2 at) { return Swipe(at, at, 0); }
  // Text typed (UTF-8), as the platform composed it from keys; kept only while text input is on.
  void InjectText(std::string_view utf8);
  // The window gained or lost the input focus (a phone app going to the background loses it).
  void InjectFocus(bool focused);

  // Keys and mouse buttons that went down or up in this frame's events, in order.
  std::span<const ControlChange> Changes() const { return changes; }

  // Raised while the frame's events apply, once per change of focus: false when the window
  // lost it, true when it came back. The window starts focused.
  Event<bool>& OnFocusChanged() { return onFocusChanged; }
  bool HasFocus() const { return focused; }
  // Raised once when the user ends the program (closes the window, quits, or the phone ends
  // the app), before the preference store is saved at exit: the game's last chance to save.
  Event<>& OnClosing() { return onClosing; }
  // The program is closing at the user's request: raises OnClosing (the app calls it).
  void Close() { onClosing.Raise(); }

  const Keyboard& GetKeyboard() const { return keyboard; }
  const Mouse& GetMouse() const { return mouse; }
  const Touchscreen& GetTouchscreen() const { return touchscreen; }

  void SetScreen(const ScreenMetrics& metrics);
  void SetDpi(float dpi);
  const ScreenMetrics& GetScreen() const { return screen; }

  // Game code sees touches only while tracking is on; calls are counted, so each Enable
  // wants one Disable. Bindings read the touchscreen either way.
  void EnableTouchTracking() { ++touchTracking; }
  void DisableTouchTracking();
  bool IsTouchTracking() const { return touchTracking > 0; }
  // Touches of this frame in the order they began (ended ones included); none while
  // tracking is off.
  size_t TouchCount() const;
  // An empty Canceled touch when index is out of range.
  const Touch& GetTouch(size_t index) const;

  // A text field wants typing; counted like touch tracking. While it is on, TypedText holds
  // the frame's text and Space is a character, not a press of the focused button.
  void BeginTextInput() { ++textInput; }
  void EndTextInput();
  bool IsTextInputActive() const { return textInput > 0; }
  // This frame's typing in order: UTF-8 text, and '\b' for each Backspace that went down.
  std::string_view TypedText() const { return typedText; }

  InputScript& Script() { return script; }

 private:
  friend class InputActionMap;
  void Attach(InputActionMap& map);
  void Detach(InputActionMap& map);

  struct InputEvent {
    enum class Kind { Key, MouseButton, MouseMove, Touch, Focus, Text } kind;
    int32_t code = 0;  // a Text event: its length in queuedText
    bool down = false;
    int64_t touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
  };
  void Apply(const InputEvent& event, double now);
  void ApplyTouch(const InputEvent& event, double now);
  void ApplyFocus(bool nowFocused);
  void ApplyText(size_t length);
  void SetControl(InputControl control, bool down);
  bool IsDown(InputControl control) const;
  bool AnyOtherBindingDown(const InputAction& action, InputControl control) const;
  // A control went down: start the enabled actions bound to it.
  void Pressed(InputControl control);

  Keyboard keyboard;
  Mouse mouse;
  Touchscreen touchscreen;
  ScreenMetrics screen;
  int touchTracking = 0;
  int textInput = 0;
  std::string queuedText;      // bytes of the queued Text events, in order
  std::string processingText;  // those of the events being applied
  size_t processingTextAt = 0;
  std::string typedText;
  std::vector<InputEvent> queue;
  std::vector<InputEvent> processing;
  std::vector<ControlChange> changes;
  bool focused = true;
  Event<bool> onFocusChanged;
  Event<> onClosing;
  std::vector<InputActionMap*> maps;  // null where detached during a dispatch
  SwipeGestures swipes;
  InputScript script;
};

}  // namespace Engine
