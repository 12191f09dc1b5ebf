#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiTexture.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Test::Rgba;

// The UI's quads over a 3D frame that shows only a black clear colour.
class GlUiRendererTest : public Test::GlFixture {
 protected:
  GlUiRendererTest() {
    // 2 × 2 texels, top row first: red, green / blue, white.
    texture.SetPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  }
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    LoadScene(R"({"scene": "S", "objects": [{"name": "Camera", "components": [
      {"type": "Engine.Camera", "main": true, "clearColor": [0, 0, 0]}]}]})");
    list.Clear(Vector2(Width, Height));
    renderer->SetUi(&list);
  }

  Engine::UiTexture texture;
  Engine::UiDrawList list;
};

TEST_F(GlUiRendererTest, QuadsLandWhereTheListPutsThemInTheirColoursAndTexels) {
  struct Sample {
    int x, y;  // from the bottom-left
    Rgba expected;
  };
  list.AddRect(nullptr, Vector2(0, 0), Vector2(40, 40), Vector2(0, 0), Vector2(1, 1), Color(1, 0.5f, 0, 1));
  // The whole texture upright (uv (0, 1) at the bottom-left corner), placed so that texel
  // centres fall on pixel centres: linear filtering then gives each texel unmixed.
  list.AddRect(&texture, Vector2(50.5f, 100.5f), Vector2(90.5f, 140.5f), Vector2(0, 1), Vector2(1, 0), Color(1, 1, 1, 1));
  list.AddRect(nullptr, Vector2(0, 120), Vector2(40, 160), Vector2(0, 0), Vector2(1, 1), Color(0, 0, 1, 0.5f));
  const Sample samples[] = {
      {20, 20, {255, 128, 0, 255}},  {60, 130, {255, 0, 0, 255}}, {80, 130, {0, 255, 0, 255}},
      {60, 110, {0, 0, 255, 255}},   {80, 110, {255, 255, 255, 255}}, {20, 140, {0, 0, 128, 255}},
      {45, 70, {0, 0, 0, 255}},
  };
  Draw();
  for (const Sample& s : samples) EXPECT_TRUE(At(s.x, s.y).Near(s.expected, 2)) << s.x << ", " << s.y << ": " << At(s.x, s.y);
  EXPECT_EQ(renderer->DrawCalls(), 3);  // one per batch: solid, textured, solid
}

TEST_F(GlUiRendererTest, ATextureChangeIsUploadedAgain) {
  list.AddRect(&texture, Vector2(0, 0), Vector2(Width, Height), Vector2(0, 1), Vector2(1, 0), Color(1, 1, 1, 1));
  Draw();
  EXPECT_TRUE(At(10, Height - 10).Near({255, 0, 0, 255}, 2)) << At(10, Height - 10);
  texture.SetPixels(1, 1, {10, 200, 30, 255});
  Draw();
  EXPECT_TRUE(At(10, Height - 10).Near({10, 200, 30, 255}, 2)) << At(10, Height - 10);
}

}  // namespace
