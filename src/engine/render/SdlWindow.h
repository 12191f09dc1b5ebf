#pragma once
// The program's window with a current OpenGL ES 3.0 context, on SDL2. With
// SDL_VIDEODRIVER=offscreen (or WindowSettings::offscreen) it is a surface in memory with
// the same GL, so pictures can be made with no display at all. The first window of the
// process starts SDL's video on its driver and loads the GL library; both then stay for the
// rest of the process (later windows use that driver whatever their settings say).
#include <cstdint>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowSettings {
  std::string title = "Zolta";
  int width = 720;  // portrait, as on a phone
  int height = 1280;
  bool fitDisplay = false;  // size from the display's usable area instead (on a real display)
  bool resizable = true;
  bool fullscreen = false;  // the desktop's resolution
  bool hidden = false;
  bool offscreen = false;  // force SDL's offscreen driver whatever the environment says (first window)
  bool vsync = true;
};

struct WindowSize {
  int width;
  int height;
  bool operator==(const WindowSize&) const = default;
};

// The largest portrait 9:16 window within 90 % of a display's usable height and width, in
// whole steps of 9x16 so the shape is exact.
WindowSize PortraitWindowWithin(int usableWidth, int usableHeight);

class SdlWindow {
 public:
  // Starts SDL's video, opens the window and makes its context current; throws
  // std::runtime_error with SDL's reason when any of it fails.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The picture's size in pixels (larger than WindowWidth/Height on high-density screens).
  int PixelWidth() const;
  int PixelHeight() const;
  // The size in SDL's window coordinates, which mouse events use.
  int WindowWidth() const;
  int WindowHeight() const;
  // Dots per inch of the window's display; UnknownDpi when SDL cannot tell.
  float Dpi() const;
  static constexpr float UnknownDpi = 96;
  uint32_t Id() const;
  // "offscreen", "x11", "wayland"...
  std::string DriverName() const;

  void Swap();
  SDL_Window* Native() const { return window; }

  // A window opened on one thread lets its context go there and is made current on the
  // thread that draws.
  void ReleaseContext();
  void MakeCurrent();

 private:
  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
  int swapInterval = 0;
};

}  // namespace Engine
