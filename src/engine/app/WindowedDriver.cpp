#include "engine/app/WindowedDriver.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SdlWindow.h"

namespace Engine {
namespace {

std::unique_ptr<SdlWindow> CurrentOnThisThread(std::unique_ptr<SdlWindow> window) {
  window->MakeCurrent();
  return window;
}

}  // namespace

std::future<std::unique_ptr<SdlWindow>> OpenWindowAside(const WindowSettings& settings) {
  return std::async(std::launch::async, [settings] {
    auto window = std::make_unique<SdlWindow>(settings);
    window->ReleaseContext();
    SDL_TLSCleanup();  // SDL keeps its error and GL state per thread, freed only on request
    return window;
  });
}

WindowedDriver::WindowedDriver(InputSystem& input, std::unique_ptr<SdlWindow> openWindow, bool paced)
    : window(CurrentOnThisThread(std::move(openWindow))),
      renderer(std::make_unique<GlRenderer>(window->PixelWidth(), window->PixelHeight(), 1, GlRenderer::Output::Window)),
      events(std::make_unique<SdlInputBackend>(input, *window)),
      pacer(1.0 / 60.0, 0.1, paced) {}

// The renderer's GL objects go while the window's context is still current.
WindowedDriver::~WindowedDriver() {
  events.reset();
  renderer.reset();
  window.reset();
}

bool WindowedDriver::PumpEvents() {
  events->Pump();
  renderer->SetSize(window->PixelWidth(), window->PixelHeight());
  return !events->QuitRequested();
}

// The wait comes between drawing and showing, so frames are shown a period apart however long
// each took to draw (within the period); waiting before drawing instead showed each frame
// its drawing time after the period began, and uneven drawing times made uneven frames.
float WindowedDriver::Present() {
  renderer->Submit();
  const float delta = pacer.Tick();
  window->Swap();
  renderer->ThrottleFrames();
  return delta;
}

}  // namespace Engine
