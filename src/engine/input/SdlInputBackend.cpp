/*
 * Drains SDL's event queue and passes each event to a handler that translates it into InputSystem
 * calls. Mouse and finger positions are scaled by the InputSystem's screen, which RefreshScreen
 * fills at construction and again when the window's size or display changes. The left button
 * carries state from event to event: a press stores its point, motion past the tap radius turns
 * the hold into a touch, and the release ends that touch.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/render/SdlWindow.h"

namespace Engine {
namespace {

// Both ends are inclusive, so a single key has first equal to last. A longer range is right only
// while Key lists its values in the same order as the scancodes.
struct KeyRange {
  SDL_Scancode first;
  SDL_Scancode last;
  Key key;  // the key of first; the rest follow in order
};

// SDL numbers the digit 0 after 9, so it cannot share the range that starts at 1.
constexpr KeyRange Keys[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Digit1},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
    // A phone's back button: the same cancel as Escape.
    {SDL_SCANCODE_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_BACKSPACE, Key::Backspace},
};

// Adds the scancode's distance from first to the range's key: SDL_SCANCODE_C lies two after
// SDL_SCANCODE_A and gives Key::A + 2. A scancode in no range gives nullopt, and HandleKey drops
// it.
std::optional<Key> KeyOf(SDL_Scancode code) {
  for (const KeyRange& range : Keys)
    if (code >= range.first && code <= range.last)
      return static_cast<Key>(static_cast<int32_t>(range.key) + (code - range.first));
  return std::nullopt;
}

std::optional<MouseButton> ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::LeftButton;
    case SDL_BUTTON_RIGHT: return MouseButton::RightButton;
    case SDL_BUTTON_MIDDLE: return MouseButton::MiddleButton;
    default: return std::nullopt;
  }
}

// Whatever is neither down nor up counts as motion, so callers must pass finger events only, as
// Handle does.
TouchPhase FingerPhase(uint32_t type) {
  if (type == SDL_FINGERDOWN) return TouchPhase::Began;
  if (type == SDL_FINGERUP) return TouchPhase::Ended;
  return TouchPhase::Moved;
}

}  // namespace

SdlInputBackend::SdlInputBackend(InputSystem& input, SdlWindow& window) : input(input), window(window) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Positions are scaled by the stored screen, so it has to be set before the first event arrives.
  RefreshScreen();
}

void SdlInputBackend::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlInputBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quitRequested = true; break;
    case SDL_APP_WILLENTERBACKGROUND: input.InjectFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: input.InjectFocus(true); break;
    case SDL_WINDOWEVENT: HandleWindow(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event, event.type == SDL_KEYDOWN); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event); break;
    case SDL_TEXTINPUT: input.InjectText(event.text.text); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event); break;
    default: break;
  }
}

void SdlInputBackend::RefreshScreen() {
  input.SetScreen(ScreenMetrics{window.PixelWidth(), window.PixelHeight(), window.Dpi()});
}

void SdlInputBackend::HandleKey(const SDL_Event& event, bool down) {
  if (event.key.repeat) return;
  if (std::optional<Key> key = KeyOf(event.key.keysym.scancode)) input.InjectKey(*key, down);
}

void SdlInputBackend::HandleMouseButton(const SDL_Event& event, bool down) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  const std::optional<MouseButton> button = ButtonOf(event.button.button);
  if (!button) return;
  const Vector2 position = FromWindow(event.button.x, event.button.y);
  // The position goes in before the button, so a press or release is seen at its own place even
  // when no motion event came first.
  input.InjectMouseMove(position);
  if (*button == MouseButton::LeftButton) {
    leftHeld = down;
    if (down) pressedAt = position;
    // dragging is set only once motion has left the tap radius, so a plain click sends no touch.
    if (!down && dragging) input.InjectTouch(MouseTouchId, TouchPhase::Ended, position);
    dragging = false;
  }
  input.InjectMouseButton(*button, down);
}

void SdlInputBackend::HandleMouseMotion(const SDL_Event& event) {
  if (event.motion.which == SDL_TOUCH_MOUSEID) return;
  const Vector2 position = FromWindow(event.motion.x, event.motion.y);
  input.InjectMouseMove(position);
  if (!leftHeld) return;
  if (!dragging) {
    // The radius is a physical length turned into pixels; a dpi of 0 makes it 0, and then any move
    // off the press point starts the drag.
    const float tapRadius = InputSystem::TapRadiusInches * window.Dpi();
    if (glm::distance(position, pressedAt) <= tapRadius) return;
    dragging = true;
    // The touch begins at the press point, not where the radius was crossed, and the call below
    // moves it to the current position at once.
    input.InjectTouch(MouseTouchId, TouchPhase::Began, pressedAt);
  }
  input.InjectTouch(MouseTouchId, TouchPhase::Moved, position);
}

void SdlInputBackend::HandleFinger(const SDL_Event& event) {
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  const ScreenMetrics& screen = input.GetScreen();
  // SDL gives finger positions from 0 to 1 with y down, hence the flip: y 0.25 on a screen 1920
  // high becomes 0.75 * 1920 = 1440.
  const Vector2 position(event.tfinger.x * static_cast<float>(screen.width),
                         (1.0f - event.tfinger.y) * static_cast<float>(screen.height));
  input.InjectTouch(event.tfinger.fingerId, FingerPhase(event.type), position);
}

void SdlInputBackend::HandleWindow(const SDL_Event& event) {
  if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested = true;
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.InjectFocus(false);
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.InjectFocus(true);
  // Moving to another display can change the dpi while the size stays the same, so both events
  // refresh the screen.
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
    RefreshScreen();
}

Vector2 SdlInputBackend::FromWindow(int x, int y) const {
  // Window coordinates (top-left, y down) to pixel centres from the bottom-left.
  const ScreenMetrics& screen = input.GetScreen();
  // The window's own units can be coarser than its pixels, so each axis has its scale; max keeps a
  // window of zero size from dividing by zero.
  const float scaleX = static_cast<float>(screen.width) / static_cast<float>(std::max(1, window.WindowWidth()));
  const float scaleY = static_cast<float>(screen.height) / static_cast<float>(std::max(1, window.WindowHeight()));
  // With a 540x960 window over 1080x1920 pixels both scales are 2, so the window's corner (0, 0)
  // becomes (1, 1919).
  return Vector2((static_cast<float>(x) + 0.5f) * scaleX, static_cast<float>(screen.height) - (static_cast<float>(y) + 0.5f) * scaleY);
}

}  // namespace Engine
