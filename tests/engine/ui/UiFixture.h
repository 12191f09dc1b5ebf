#pragma once
// A headless engine with input, UI and tween systems in its frame, a 1080 x 1920 screen,
// and helpers to read rectangles and to take the UI's picture.
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace Test {

class UiFixture : public EngineFixture {
 protected:
  UiFixture() : ui(input, assets->Project().referenceResolution) {
    input.SetScreen({1080, 1920, 420});
    runtime->AddSystem(&input);
    runtime->AddSystem(&ui);
    runtime->AddSystem(&tweens);
  }
  ~UiFixture() override {
    runtime->RemoveSystem(&tweens);
    runtime->RemoveSystem(&ui);
    runtime->RemoveSystem(&input);
  }

  Engine::UiRect ScreenRect(const std::string& path) {
    ui.Layout();
    return FindComponent<Engine::RectTransform>(path)->ScreenRect();
  }
  Engine::Vector2 Centre(const std::string& path) { return ScreenRect(path).Center(); }

  // The UI of the current frame, drawn over black.
  Engine::Pixels Picture() {
    ui.Render();
    Engine::Pixels pixels;
    Engine::UiRasterizer::Draw(ui.DrawList(), pixels);
    return pixels;
  }
  // RGBA at a screen point (pixels from the bottom-left).
  static std::array<int, 4> PixelAt(const Engine::Pixels& pixels, int x, int y) {
    const uint8_t* p = &pixels.rgba[(static_cast<size_t>(pixels.height - 1 - y) * pixels.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  Engine::InputSystem input;
  Engine::UiSystem ui;
  Engine::TweenSystem tweens;
};

}  // namespace Test
