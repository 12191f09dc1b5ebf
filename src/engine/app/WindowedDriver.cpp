#include "engine/app/WindowedDriver.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SdlWindow.h"

namespace Engine {

WindowedDriver::WindowedDriver(InputSystem& input, const WindowSettings& settings)
    : window(std::make_unique<SdlWindow>(settings)),
      renderer(std::make_unique<GlRenderer>(window->PixelWidth(), window->PixelHeight())),
      events(std::make_unique<SdlInputBackend>(input, *window)) {}

// The renderer's GL objects go while the window's context is still current.
WindowedDriver::~WindowedDriver() {
  events.reset();
  renderer.reset();
  window.reset();
}

float WindowedDriver::WaitForFrame() { return pacer.Tick(); }

bool WindowedDriver::PumpEvents() {
  events->Pump();
  renderer->SetSize(window->PixelWidth(), window->PixelHeight());
  return !events->QuitRequested();
}

void WindowedDriver::Present() {
  renderer->Present(window->PixelWidth(), window->PixelHeight());
  window->Swap();
}

}  // namespace Engine
