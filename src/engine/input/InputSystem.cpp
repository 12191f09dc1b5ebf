/*
 * Collects input as queued events and applies them once per frame to the device state, starting
 * bound actions as controls go down. The Inject methods only append to queue and queuedText;
 * ProcessInput swaps these with the processing buffers and hands each event to Apply, which
 * updates a device and calls Pressed for a new press. Action handlers run synchronously inside
 * that loop, so the buffers and the list of maps are arranged to withstand handlers that inject
 * events or attach and detach maps.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputActionMap.h"

namespace Engine {
namespace {
// Starting capacities that spare ordinary frames an allocation; they are not limits, and the
// containers grow past them.
constexpr size_t ReservedEvents = 256;
constexpr size_t ReservedMaps = 16;
constexpr size_t ReservedTextBytes = 256;
constexpr InputControl BackspaceKey{InputDevice::Keyboard, static_cast<int32_t>(Key::Backspace)};
constexpr InputControl PrimaryTap{InputDevice::Touchscreen, static_cast<int32_t>(TouchControl::PrimaryTap)};

// GetTouch returns a reference, so its out-of-range result needs an object that outlives the call.
const Touch NoTouch{};
}  // namespace

// swipes and script are declared last, so the members they can reach through *this are already
// constructed.
InputSystem::InputSystem() : swipes(*this), script(*this) {
  queue.reserve(ReservedEvents);
  processing.reserve(ReservedEvents);
  changes.reserve(ReservedEvents);
  maps.reserve(ReservedMaps);
  queuedText.reserve(ReservedTextBytes);
  processingText.reserve(ReservedTextBytes);
  typedText.reserve(ReservedTextBytes);
  // Called for its side effect: the touchscreen gets a tap radius from the default metrics before
  // a backend reports a screen.
  SetScreen(screen);
}

InputSystem::~InputSystem() {
  // Detach on this class nulls a slot and does not resize the list, so a map that calls it from
  // here leaves the loop's iterators valid.
  for (InputActionMap* map : maps)
    if (map) map->Detach();
}

InputSystem* InputSystem::Current() {
  return Runtime::Exists() ? Runtime::Current().FindSystem<InputSystem>() : nullptr;
}

void InputSystem::ProcessInput() {
  const TimeState& clock = Runtime::Current().Clock();
  // Slots nulled by Detach are removed here, where no dispatch is walking the list by index.
  std::erase(maps, nullptr);
  script.Run(clock.unscaledTime);  // a finger keeps its own time while the game is paused
  swipes.Advance(clock.unscaledTime);
  // Handlers that inject during the loop below append to queue, not to the vector being iterated.
  // processing was cleared last frame, so the swap leaves queue empty, and both keep their
  // capacity.
  processing.swap(queue);
  processingText.swap(queuedText);
  processingTextAt = 0;
  // Cleared at the start of the frame rather than the end, so that Changes and TypedText stay
  // readable until the next ProcessInput.
  changes.clear();
  typedText.clear();
  touchscreen.BeginFrame(clock.unscaledTime);
  // Covers a tap already reported once the touchscreen has begun its frame; ApplyTouch covers one
  // that appears while events apply.
  if (touchscreen.PrimaryTapped()) Pressed(PrimaryTap);
  for (const InputEvent& event : processing) Apply(event, clock.unscaledTime);
  processing.clear();
  processingText.clear();
}

void InputSystem::InjectKey(Key key, bool down) {
  queue.push_back({InputEvent::Kind::Key, static_cast<int32_t>(key), down});
}

void InputSystem::InjectMouseButton(MouseButton button, bool down) {
  queue.push_back({InputEvent::Kind::MouseButton, static_cast<int32_t>(button), down});
}

void InputSystem::InjectMouseMove(Vector2 position) {
  InputEvent event{InputEvent::Kind::MouseMove};
  event.position = position;
  queue.push_back(event);
}

void InputSystem::InjectTouch(int64_t id, TouchPhase phase, Vector2 position) {
  queue.push_back({InputEvent::Kind::Touch, 0, false, id, phase, position});
}

int64_t InputSystem::Swipe(Vector2 from, Vector2 to, float duration) { return swipes.Add(from, to, duration); }

void InputSystem::InjectText(std::string_view utf8) {
  if (utf8.empty()) return;
  InputEvent event{InputEvent::Kind::Text};
  // The event carries only a byte count, and the bytes go to queuedText. Both must be appended in
  // the same order, as ApplyText cuts the text up again by these lengths.
  event.code = static_cast<int32_t>(utf8.size());
  queuedText.append(utf8);
  queue.push_back(event);
}

void InputSystem::EndTextInput() {
  // An End without a Begin is ignored, so the count cannot go negative and swallow a later Begin.
  if (textInput > 0) --textInput;
}

void InputSystem::InjectFocus(bool nowFocused) {
  InputEvent event{InputEvent::Kind::Focus};
  event.down = nowFocused;
  queue.push_back(event);
}

void InputSystem::SetScreen(const ScreenMetrics& metrics) {
  screen = metrics;
  if (screen.dpi < 0) screen.dpi = 0;
  // The radius is in pixels: 0.1 inch at 320 dpi gives 32, and an unknown dpi falls back to 96 and
  // gives 9.6.
  touchscreen.SetTapRadius(TapRadiusInches * (screen.dpi > 0 ? screen.dpi : UnknownDpi));
}

void InputSystem::SetDpi(float dpi) {
  ScreenMetrics metrics = screen;
  metrics.dpi = dpi;
  SetScreen(metrics);
}

void InputSystem::DisableTouchTracking() {
  if (touchTracking > 0) --touchTracking;
}

size_t InputSystem::TouchCount() const { return IsTouchTracking() ? touchscreen.Count() : 0; }

const Touch& InputSystem::GetTouch(size_t index) const {
  // TouchCount is 0 while tracking is off, so every index then gives the empty touch.
  return index < TouchCount() ? touchscreen.Get(index) : NoTouch;
}

void InputSystem::Attach(InputActionMap& map) { maps.push_back(&map); }

void InputSystem::Detach(InputActionMap& map) {
  // The slot is nulled, not erased, because Pressed may be walking the list by index and erasing
  // would shift the maps behind it. The cast gives std::replace the same type for both values.
  std::replace(maps.begin(), maps.end(), &map, static_cast<InputActionMap*>(nullptr));
}

void InputSystem::Apply(const InputEvent& event, double now) {
  switch (event.kind) {
    case InputEvent::Kind::Key:
    case InputEvent::Kind::MouseButton: {
      InputDevice device = event.kind == InputEvent::Kind::Key ? InputDevice::Keyboard : InputDevice::Mouse;
      InputControl control{device, event.code};
      // Read before SetControl overwrites it. A repeated down for a held key then changes nothing:
      // no ControlChange, no action and no extra '\b'.
      bool wasDown = IsDown(control);
      SetControl(control, event.down);
      if (wasDown != event.down) changes.push_back({control, event.down, mouse.Position()});
      if (!wasDown && event.down) {
        // The device state is already updated here, so handlers that query the key see it as
        // pressed.
        Pressed(control);
        if (IsTextInputActive() && control == BackspaceKey) typedText.push_back('\b');
      }
      break;
    }
    case InputEvent::Kind::MouseMove: mouse.SetPosition(event.position); break;
    case InputEvent::Kind::Touch: ApplyTouch(event, now); break;
    case InputEvent::Kind::Focus: ApplyFocus(event.down); break;
    case InputEvent::Kind::Text: ApplyText(static_cast<size_t>(event.code)); break;
  }
}

void InputSystem::ApplyText(size_t length) {
  std::string_view text = std::string_view(processingText).substr(processingTextAt, length);
  // Advances even when the text is dropped, to keep later events aligned: "Jo" and "sé" are 2 and
  // 3 bytes, so the second starts at 2 whether or not the first was kept.
  processingTextAt += length;
  if (IsTextInputActive()) typedText.append(text);
}

void InputSystem::ApplyFocus(bool nowFocused) {
  if (nowFocused == focused) return;
  // Stored before raising, so HasFocus agrees with the value that handlers receive.
  focused = nowFocused;
  onFocusChanged.Raise(focused);
}

void InputSystem::ApplyTouch(const InputEvent& event, double now) {
  bool wasTapped = touchscreen.PrimaryTapped();
  switch (event.phase) {
    case TouchPhase::Began: touchscreen.Begin(event.touchId, event.position, now); break;
    case TouchPhase::Moved: touchscreen.Move(event.touchId, event.position); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: touchscreen.End(event.touchId, event.position, event.phase, now); break;
    case TouchPhase::Stationary: break;
  }
  // Only the change from not tapped to tapped starts actions, so further touch events in the same
  // frame do not start them again.
  if (!wasTapped && touchscreen.PrimaryTapped()) Pressed(PrimaryTap);
}

void InputSystem::SetControl(InputControl control, bool down) {
  if (control.device == InputDevice::Keyboard) keyboard.Set(static_cast<Key>(control.code), down);
  else if (control.device == InputDevice::Mouse) mouse.Set(static_cast<MouseButton>(control.code), down);
}

bool InputSystem::IsDown(InputControl control) const {
  switch (control.device) {
    case InputDevice::Keyboard: return keyboard.IsPressed(static_cast<Key>(control.code));
    case InputDevice::Mouse: return mouse.IsPressed(static_cast<MouseButton>(control.code));
    case InputDevice::Touchscreen: return touchscreen.PrimaryTapped();
    case InputDevice::Pen:
    case InputDevice::XRController: return false;
  }
  return false;
}

// Makes an action with several bindings start once while they overlap: with A and leftArrow bound
// and A held, pressing leftArrow does not start it again.
bool InputSystem::AnyOtherBindingDown(const InputAction& action, InputControl control) const {
  for (const InputBinding& binding : action.Bindings())
    if (binding.control != control && IsDown(binding.control)) return true;
  return false;
}

void InputSystem::Pressed(InputControl control) {
  // Handlers may enable, disable or drop maps: a map enabled now starts with the next event,
  // and a map detached now (its slot nulled) stops at once.
  size_t count = maps.size();
  for (size_t m = 0; m < count; ++m) {
    InputActionMap* map = maps[m];
    // The slot is compared before the map is used, so a map that a handler has just detached is
    // not dereferenced again. The size is read anew on each pass for the same reason.
    for (size_t a = 0; map && maps[m] == map && a < map->Actions().size(); ++a) {
      InputAction& action = *map->Actions()[a];
      if (action.IsBoundTo(control) && !AnyOtherBindingDown(action, control)) action.Started().Raise();
    }
  }
}

}  // namespace Engine
