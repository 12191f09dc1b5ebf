#pragma once
// A headless engine that draws through the real GL backend into a small hidden window on
// SDL's offscreen driver, and reads the pictures back. Skips (with the reason) where no
// GLES 3 context can be had.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"
#include "support/EngineFixture.h"

namespace Test {

struct Rgba {
  int r, g, b, a;
  bool Near(const Rgba& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class GlFixture : public EngineFixture {
 public:
  static constexpr int Width = 90;
  static constexpr int Height = 160;

  // Small, hidden and unpaced: what every drawing test opens.
  static Engine::WindowSettings SmallHiddenWindow() {
    Engine::WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    return settings;
  }

 protected:
  GlFixture() {
    Engine::RenderSettings::Reset();
    try {
      window = std::make_unique<Engine::SdlWindow>(SmallHiddenWindow());
      renderer = std::make_unique<Engine::GlRenderer>(Width, Height);
    } catch (const std::exception& e) {
      noContext = e.what();
      return;
    }
    sceneRenderer = std::make_unique<Engine::SceneRenderer>(*renderer);
    runtime->AddSystem(sceneRenderer.get());
  }

  ~GlFixture() override {
    if (sceneRenderer) runtime->RemoveSystem(sceneRenderer.get());
    sceneRenderer.reset();
    renderer.reset();
    window.reset();
    Engine::RenderSettings::Reset();
  }

  void SetUp() override {
    if (noContext) GTEST_SKIP() << "no GLES 3 context on this machine: " << *noContext;
  }

  // Runs a frame and reads its picture back.
  const Engine::Pixels& Draw() {
    Step();
    EXPECT_TRUE(renderer->ReadPixels(picture));
    return picture;
  }

  // x from the left, y from the bottom, as screen points are.
  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4;
    return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
  }
  Rgba Centre() const { return At(Width / 2, Height / 2); }

  // The mean position (x from the left, y from the bottom) of the pixels close to colour;
  // (-1, -1) when there are none.
  Engine::Vector2 Centroid(const Rgba& colour, int tolerance) const {
    Engine::Vector2 sum(0, 0);
    int count = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (At(x, y).Near(colour, tolerance)) sum += Engine::Vector2(x, y), ++count;
    return count ? sum / static_cast<float>(count) : Engine::Vector2(-1, -1);
  }

  std::optional<std::string> noContext;
  std::unique_ptr<Engine::SdlWindow> window;
  std::unique_ptr<Engine::GlRenderer> renderer;
  std::unique_ptr<Engine::SceneRenderer> sceneRenderer;
  Engine::Pixels picture;
};

}  // namespace Test
