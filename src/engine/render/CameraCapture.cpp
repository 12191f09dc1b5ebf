/*
 * Draws one frame through the given camera into a renderer of the picture's size and reads the
 * pixels back. Take first makes sure a GL context is current, then lends the camera the picture's
 * aspect until the call ends.
 */
#include "engine/render/CameraCapture.h"

#include <SDL.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"

namespace Engine {
namespace {

// The window only lends its context; the picture has its own size.
WindowSettings HiddenOffscreen() {
  WindowSettings settings;
  settings.width = 16;
  settings.height = 16;
  settings.resizable = false;
  settings.hidden = true;
  settings.offscreen = true;
  settings.vsync = false;
  return settings;
}

// Puts the camera's shape back however the frame ends.
class AspectFor {
 public:
  AspectFor(Camera& camera, int width, int height) : camera(camera), kept(camera.aspect) {
    // The casts keep the fraction: 100 by 200 gives 0.5, where integer division would give 0.
    camera.aspect = static_cast<float>(width) / static_cast<float>(height);
  }
  ~AspectFor() { camera.aspect = kept; }
  AspectFor(const AspectFor&) = delete;
  AspectFor& operator=(const AspectFor&) = delete;

 private:
  Camera& camera;
  float kept;
};

}  // namespace

void CameraCapture::Take(Camera& camera, int width, int height, int samples, Pixels& out) {
  // Declared before the renderer so that it is destroyed after it: the renderer's GL objects need
  // the context while they are released.
  std::unique_ptr<SdlWindow> contextHolder;
  if (!SDL_GL_GetCurrentContext()) contextHolder = std::make_unique<SdlWindow>(HiddenOffscreen());
  GlRenderer renderer(width, height, samples);
  const AspectFor shape(camera, renderer.Width(), renderer.Height());
  SceneRenderer(renderer).RenderFrom(&camera);
  renderer.ReadPixels(out);
}

}  // namespace Engine
