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

// A large panel is drawn as solid pieces and a textured rim; its pixels stay those of the one quad.
TEST_F(GlUiRendererTest, ASplitPanelDrawsTheSamePixelsAsOneQuad) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool rim = (x < 2 || x > 5) && (y < 2 || y > 5);
      rgba.insert(rgba.end(), {255, static_cast<uint8_t>(rim ? 40 : 255), static_cast<uint8_t>(rim ? 200 : 255),
                               static_cast<uint8_t>(rim ? 60 * (x % 3) : 255)});
    }
  texture.SetPixels(8, 8, std::move(rgba));
  const Color tint(0.3f, 0.9f, 0.6f, 0.7f);
  // Only a large panel is split: the list's screen is four times the window's.
  const Vector2 screen = Vector2(Width, Height) * 4.0f;
  const Vector2 min(21.3f, 18.6f), max(345.2f, 607.7f), uvMin(0, 1), uvMax(1, 0);
  const auto drawOver = [&](bool asOneQuad) {
    list.Clear(screen);
    list.AddRect(nullptr, Vector2(0, 0), screen, Vector2(0, 0), Vector2(1, 1), Color(0.8f, 0.2f, 0.1f, 1));
    if (asOneQuad)
      list.AddQuad(&texture, Engine::UiQuad{{{min, uvMin, tint},
                                            {{max.x, min.y}, {uvMax.x, uvMin.y}, tint},
                                            {max, uvMax, tint},
                                            {{min.x, max.y}, {uvMin.x, uvMax.y}, tint}}});
    else
      list.AddRect(&texture, min, max, uvMin, uvMax, tint);
    return Draw();
  };
  const std::vector<uint8_t> whole = drawOver(true).rgba;
  const size_t quadsWhole = list.Quads().size();
  const std::vector<uint8_t> split = drawOver(false).rgba;
  EXPECT_GT(list.Quads().size(), quadsWhole);
  ASSERT_EQ(whole.size(), split.size());
  int worst = 0;
  for (size_t i = 0; i < whole.size(); ++i) worst = std::max(worst, std::abs(whole[i] - split[i]));
  EXPECT_LE(worst, 1);
}

}  // namespace
