#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace Engine {
namespace {

// SDL_GetError is never cleared, so it is read only right after a call that failed.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

void RequestGlesContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// SDL would unload the GL driver with the last GL window, and an unloaded driver leaves its
// allocations behind (and costs a reload for the next window): so the first window starts
// SDL's video and loads the GL library for the rest of the process.
void StartVideoOnce(bool forceOffscreen) {
  static bool started = false;
  if (started) return;
  if (forceOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (forceOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (result != 0) Fail("cannot start SDL video");
  RequestGlesContext();
  if (SDL_GL_LoadLibrary(nullptr) != 0) Fail("cannot load the OpenGL ES library");
  started = true;
}

uint32_t WindowFlags(const WindowSettings& settings) {
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return flags;
}

// The offscreen driver has no real display to fit: its windows keep the size asked for.
WindowSize SizeFor(const WindowSettings& settings) {
  const WindowSize asked{settings.width, settings.height};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!settings.fitDisplay || (driver && std::string_view(driver) == "offscreen")) return asked;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return asked;
  return PortraitWindowWithin(usable.w, usable.h);
}

}  // namespace

WindowSize PortraitWindowWithin(int usableWidth, int usableHeight) {
  // 90 % of the height in steps of 16 is height * 9 / 160; 90 % of the width in steps of 9 is width / 10.
  const int steps = std::max(1, std::min(usableHeight * 9 / 160, usableWidth / 10));
  return {9 * steps, 16 * steps};
}

SdlWindow::SdlWindow(const WindowSettings& settings) {
  StartVideoOnce(settings.offscreen);
  RequestGlesContext();
  const WindowSize size = SizeFor(settings);
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                            size.height, WindowFlags(settings));
  if (!window) Fail("cannot open a window");
  context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string reason = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    throw std::runtime_error(reason);
  }
  // Pacing falls back to the frame clock where the driver cannot wait for the display.
  swapInterval = settings.vsync ? 1 : 0;
  SDL_GL_SetSwapInterval(swapInterval);
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}

int SdlWindow::PixelWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(window, &width, nullptr);
  return width;
}

int SdlWindow::PixelHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window, nullptr, &height);
  return height;
}

int SdlWindow::WindowWidth() const {
  int width = 0;
  SDL_GetWindowSize(window, &width, nullptr);
  return width;
}

int SdlWindow::WindowHeight() const {
  int height = 0;
  SDL_GetWindowSize(window, nullptr, &height);
  return height;
}

float SdlWindow::Dpi() const {
  float diagonal = 0;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return UnknownDpi;
  return diagonal;
}

uint32_t SdlWindow::Id() const { return SDL_GetWindowID(window); }

std::string SdlWindow::DriverName() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window); }

void SdlWindow::ReleaseContext() {
  if (SDL_GL_MakeCurrent(window, nullptr) != 0) Fail("cannot let the OpenGL ES context go");
}

// The swap interval belongs to the context current on the thread, so it is set again here.
void SdlWindow::MakeCurrent() {
  if (SDL_GL_MakeCurrent(window, context) != 0) Fail("cannot make the OpenGL ES context current");
  SDL_GL_SetSwapInterval(swapInterval);
}

}  // namespace Engine
