#pragma once
// What a windowed run adds to the frame loop: the SDL window with its GL renderer, the SDL
// input backend and the real-time frame clock. Per frame: PumpEvents, the Runtime's frame
// (drawing through GetRenderer), Present.
#include <future>
#include <memory>

#include "engine/app/FramePacer.h"

namespace Engine {

class GlRenderer;
class InputSystem;
class SdlInputBackend;
class SdlWindow;
struct WindowSettings;

// Opens the window on a thread of its own, so the program's other start-up work goes on
// meanwhile; the window arrives with its context let go. The future throws
// std::runtime_error when the window cannot open.
std::future<std::unique_ptr<SdlWindow>> OpenWindowAside(const WindowSettings& settings);

class WindowedDriver {
 public:
  // Draws into an open window, its context made current on this thread. Unpaced frames do
  // not wait for the frame period.
  WindowedDriver(InputSystem& input, std::unique_ptr<SdlWindow> openWindow, bool paced = true);
  ~WindowedDriver();

  // Hands the window's events to the InputSystem and follows a resized window; false once
  // the window was closed.
  bool PumpEvents();
  // Shows the frame just drawn (straight into the window's back buffer) once the frame
  // period has passed; answers the real seconds since the frame before was shown (capped),
  // the step of the next frame.
  float Present();

  GlRenderer& GetRenderer() { return *renderer; }
  SdlWindow& GetWindow() { return *window; }

 private:
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SdlInputBackend> events;
  FramePacer pacer;
};

}  // namespace Engine
