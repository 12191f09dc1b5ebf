/*
 * Draws small UI scenes through the real renderer and compares single pixels with colours worked
 * out by hand. The fixture puts the input and UI systems ahead of the scene renderer, so that one
 * Draw takes the injected input, rebuilds the draw list and paints it. Each test loads a scene,
 * draws, changes something such as a key or the shadow colour, draws again and reads the result
 * with At, whose y grows upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/GlFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using Test::Rgba;

// The UI drawn by the real GL backend on SDL's offscreen driver: 90 x 160 pixels, one pixel
// for 12 layout units of the 1080 x 1920 reference.
class UiDrawingTest : public Test::GlFixture {
 protected:
  UiDrawingTest() : ui(input, {1080, 1920}) {
    if (noContext) return;
    input.SetScreen({Width, Height, 96});
    // The draw list must be built before the scene renderer draws it.
    runtime->RemoveSystem(sceneRenderer.get());
    // The order matters: input first, so that the UI sees this frame's keys and pointer, then the
    // UI, then the renderer behind both.
    runtime->AddSystem(&input);
    runtime->AddSystem(&ui);
    runtime->AddSystem(sceneRenderer.get());
    renderer->SetUi(&ui.DrawList());
  }
  ~UiDrawingTest() override {
    // Both systems are members of this class and die before the base fixture's runtime, which must
    // let go of them first.
    runtime->RemoveSystem(&ui);
    runtime->RemoveSystem(&input);
  }

  Engine::InputSystem input;
  Engine::UiSystem ui;
};

constexpr const char* Buttons = R"({"scene": "Focus", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Play", "rect": {"anchoredPosition": [0, 400], "sizeDelta": [600, 360]},
     "components": [{"type": "Engine.Image", "color": [0.8, 0.2, 0.2, 1]},
                    {"type": "Engine.Button", "isDefault": true, "focusColor": [1, 1, 1, 0.5]}]},
    {"name": "Quit", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [600, 360]},
     "components": [{"type": "Engine.Image", "color": [0.8, 0.2, 0.2, 1]}, {"type": "Engine.Button"}]}]}]})";

// Play's centre is (45, 80 + 400 / 12), Quit's (45, 80 - 400 / 12).
TEST_F(UiDrawingTest, TheFocusShowsOnceAKeyActsAndHidesAtThePointersNextPress) {
  LoadScene(Buttons);
  // Half-opaque white over the button: 204 * 0.5 + 127.5 = 229.5 and 51 * 0.5 + 127.5 = 153.
  const Rgba plain{204, 51, 51, 255}, focused{230, 153, 153, 255};
  Draw();
  EXPECT_TRUE(At(45, 113).Near(plain, 3)) << At(45, 113);
  input.InjectKey(Engine::Key::Tab, true);
  Draw();
  EXPECT_TRUE(At(45, 113).Near(focused, 3)) << At(45, 113);
  EXPECT_TRUE(At(45, 47).Near(plain, 3)) << At(45, 47);
  input.InjectKey(Engine::Key::Tab, false);
  input.InjectKey(Engine::Key::DownArrow, true);
  Draw();
  EXPECT_TRUE(At(45, 113).Near(plain, 3)) << At(45, 113);
  EXPECT_TRUE(At(45, 47).Near({227, 143, 143, 255}, 3)) << At(45, 47);  // Quit keeps the default focusColor
  // Each button is 50 x 30 pixels around x = 45, so it spans 20 to 70 and a press at (5, 5) misses
  // both.
  input.InjectMouseMove({5, 5});
  input.InjectMouseButton(Engine::MouseButton::LeftButton, true);
  Draw();
  EXPECT_TRUE(At(45, 47).Near(plain, 3)) << At(45, 47);
}

// A white "H" over black with a blue shadow 120 layout units (10 pixels) right and down.
TEST_F(UiDrawingTest, ATextShadowDrawsTheGlyphsOnceMoreAtItsOffsetBelowTheText) {
  LoadScene(R"({"scene": "Shadow", "objects": [
    {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
      {"name": "Label", "rect": {"sizeDelta": [1080, 1200]},
       "components": [{"type": "Engine.Text", "text": "H", "fontSize": 900, "alignment": "Center",
                       "shadowOffset": [120, -120]}]}]}]})");
  const Rgba white{255, 255, 255, 255}, blue{0, 0, 255, 255};
  Draw();
  std::vector<Engine::Vector2> glyph;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (At(x, y).Near(white, 8)) glyph.emplace_back(x, y);
      ASSERT_FALSE(At(x, y).b > At(x, y).r + 8) << "blue without a shadow at " << x << ", " << y;
    }
  ASSERT_GT(glyph.size(), 100u);
  FindComponent<Engine::Text>("/Canvas/Label")->shadowColor = {0, 0, 1, 1};
  Draw();
  int shadowed = 0, uncovered = 0;
  for (Engine::Vector2 p : glyph) {
    EXPECT_TRUE(At(static_cast<int>(p.x), static_cast<int>(p.y)).Near(white, 8)) << "the text stays on top";
    const int x = static_cast<int>(p.x) + 10, y = static_cast<int>(p.y) - 10;
    // Places off the picture, or under the letter and its soft edge where red is above 8, cannot
    // show the shadow and are not counted.
    if (x >= Width || y < 0 || At(x, y).r > 8) continue;
    ++uncovered;
    if (At(x, y).Near(blue, 8)) ++shadowed;
  }
  ASSERT_GT(uncovered, 20);
  // One place in ten may differ from pure blue, which leaves room for the shadow's own soft edges.
  EXPECT_GE(shadowed, uncovered * 9 / 10);
}

}  // namespace
