/*
 * Checks how canvas groups combine along the path from the root to a graphic, both in the drawn
 * quads and in the gates computed for an object. Every test loads the same nested scene, some
 * change one group, and the result is compared with a product worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGates.h"
#include "engine/ui/UiFixture.h"

namespace {

// Groups at 0.5 and 0.4 above an image of alpha 0.5: the quad's alpha is their product.
constexpr const char* Scene = R"({"scene": "Alpha", "objects": [
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Outer", "components": [{"type": "Engine.CanvasGroup", "alpha": 0.5}], "children": [
      {"name": "Inner", "components": [{"type": "Engine.CanvasGroup", "alpha": 0.4, "interactable": false}], "children": [
        {"name": "Dot", "rect": {"sizeDelta": [10, 10]},
         "components": [{"type": "Engine.Image", "color": [1, 0, 0, 0.5]},
                        {"type": "Engine.CanvasGroup", "blocksRaycasts": false}]}]}]}]}]})";

class CanvasGroupTest : public Test::UiFixture {
 protected:
  CanvasGroupTest() { LoadScene(Scene); }
  // Renders anew on each call, so a change to a group shows at once. The result -1, which no alpha
  // here can equal, means that no quad was drawn.
  float DrawnAlpha() {
    ui.Render();
    const auto& quads = ui.DrawList().Quads();
    return quads.empty() ? -1.0f : quads.front().corners[0].color.a;
  }
};

TEST_F(CanvasGroupTest, AlphasMultiplyDownTheTree) {
  EXPECT_NEAR(DrawnAlpha(), 0.5f * 0.4f * 0.5f, 1e-6f);
  FindComponent<Engine::CanvasGroup>("/Canvas/Outer")->alpha = 1;
  EXPECT_NEAR(DrawnAlpha(), 0.4f * 0.5f, 1e-6f);
}

TEST_F(CanvasGroupTest, ADisabledGroupCountsForNothing) {
  FindComponent<Engine::CanvasGroup>("/Canvas/Outer/Inner")->SetEnabled(false);
  // With Inner's 0.4 left out, 0.5 * 0.5 = 0.25 remains.
  EXPECT_NEAR(DrawnAlpha(), 0.5f * 0.5f, 1e-6f);
}

TEST_F(CanvasGroupTest, ATransparentTreeDrawsNothing) {
  FindComponent<Engine::CanvasGroup>("/Canvas/Outer")->alpha = 0;
  EXPECT_EQ(DrawnAlpha(), -1.0f);
}

TEST_F(CanvasGroupTest, GatesCombineEveryGroupAbove) {
  Engine::UiGates gates = Engine::UiGates::Of(*Find("/Canvas/Outer/Inner/Dot"));
  // This is 0.5 * 0.4 with Dot's own group at 1; the image's colour alpha is not part of the
  // gates.
  EXPECT_NEAR(gates.alpha, 0.2f, 1e-6f);
  EXPECT_FALSE(gates.interactable);
  EXPECT_FALSE(gates.blocksRaycasts);
  // Gates pass downwards only: the closed groups below Outer do not affect it.
  Engine::UiGates outer = Engine::UiGates::Of(*Find("/Canvas/Outer"));
  EXPECT_TRUE(outer.interactable);
  EXPECT_TRUE(outer.blocksRaycasts);
}

}  // namespace
