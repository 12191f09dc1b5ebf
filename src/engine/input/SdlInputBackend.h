#pragma once
// The SDL2 input backend: turns SDL's events into InputSystem events, once per frame
// before the Runtime's frame (Pump). Positions become pixels from the bottom-left corner.
//   - keys (physical positions, so WASD stays put on any layout) → InjectKey; key repeats
//     are dropped;
//   - mouse buttons → InjectMouseButton (the left one is the UI's click), motion → InjectMouseMove;
//   - a drag with the left button held, once it leaves the tap radius, is also a touch
//     (MouseTouchId) from the press point, so swipes work with a mouse; it ends with the
//     release, before the button goes up, so a drag never also counts as a second click;
//   - composed text (SDL_TEXTINPUT, UTF-8) → InjectText;
//   - fingers → InjectTouch with their finger id (normalised positions → pixels);
//   - window size (drawable pixels) and display dpi → the InputSystem's ScreenMetrics;
//   - window focus lost or gained, and a phone app going to the background or coming back
//     → InjectFocus; the window closed, a quit, or the phone ending the app → QuitRequested.
// SDL's own touch↔mouse emulation is switched off and its emulated events are ignored, so
// each contact arrives once.
#include <cstdint>

#include "engine/core/Math.h"

union SDL_Event;

namespace Engine {

class InputSystem;
class SdlWindow;

class SdlInputBackend {
 public:
  static constexpr int64_t MouseTouchId = -1;

  SdlInputBackend(InputSystem& input, SdlWindow& window);

  // Drains SDL's event queue into the InputSystem.
  void Pump();
  // One event, as Pump hands it on.
  void Handle(const SDL_Event& event);
  // True once the window was closed (or the program was asked to quit).
  bool QuitRequested() const { return quitRequested; }
  // Reads the window's pixel size and dpi into the InputSystem's screen.
  void RefreshScreen();

 private:
  void HandleKey(const SDL_Event& event, bool down);
  void HandleMouseButton(const SDL_Event& event, bool down);
  void HandleMouseMotion(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void HandleWindow(const SDL_Event& event);
  Vector2 FromWindow(int x, int y) const;

  InputSystem& input;
  SdlWindow& window;
  bool quitRequested = false;
  bool leftHeld = false;
  bool dragging = false;  // the held mouse is a touch
  Vector2 pressedAt{0, 0};
};

}  // namespace Engine
