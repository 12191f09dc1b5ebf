/*
 * Checks how a large textured rectangle is cut up so that its plain white parts are drawn as solid
 * quads without a texture. Each case draws one rectangle from a small panel texture, then walks
 * the resulting batches and checks that the pieces stay inside, keep their colour and texture
 * points, and add up to the whole area. For the solid pieces a software version of linear
 * filtering confirms that the texture would have given pure white there.
 */
#include "engine/render/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::Color;
using Engine::UiDrawList;
using Engine::UiQuad;
using Engine::UiTexture;
using Engine::Vector2;

// size × size texels, opaque white but for red corners of rim × rim texels (a rounded panel's).
void Panel(UiTexture& texture, int size, int rim) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Only the four corner blocks are red, so both the middle rows and the middle columns are
      // white from edge to edge. A rim of half the size leaves no white at all.
      const bool edge = (x < rim || x >= size - rim) && (y < rim || y >= size - rim);
      rgba.insert(rgba.end(), {255, static_cast<uint8_t>(edge ? 0 : 255), static_cast<uint8_t>(edge ? 0 : 255), 255});
    }
  texture.SetPixels(size, size, std::move(rgba));
}

// The texture's green channel, sampled as GL's linear filter with clamped edges does.
float GreenAt(const UiTexture& texture, Vector2 uv) {
  const auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, texture.Width() - 1);
    y = std::clamp(y, 0, texture.Height() - 1);
    // Red and white differ in green and blue but not in red, so the green byte at offset 1 tells
    // how much of a sample is white.
    return static_cast<float>(texture.Rgba()[(static_cast<size_t>(y) * texture.Width() + x) * 4 + 1]);
  };
  // Texel centres lie at half positions. In 8 texels u = 0.25 gives 1.5, an even mix of texels 1
  // and 2, so with a rim of 2 a solid piece cannot start there: it has to start at 2.5 / 8 or
  // later.
  const float x = uv.x * texture.Width() - 0.5f, y = uv.y * texture.Height() - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
         (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
}

// uvMin belongs to the min corner and may be the larger value, as in the upright cases where v
// runs from 1 down to 0. A quarter of the way down such a rectangle v is 0.75.
struct Rect {
  Vector2 min, max, uvMin, uvMax;
  // The rectangle's texture point at a screen point.
  Vector2 UvAt(Vector2 p) const { return uvMin + (p - min) / (max - min) * (uvMax - uvMin); }
};

TEST(UiDrawListTest, ALargeRectOverAWhiteMiddleArrivesAsSolidPiecesThatTileIt) {
  struct Case {
    const char* name;
    int rim;
    Rect rect;
    size_t solid, textured;
  };
  // The full panel splits into 3 × 3 pieces, of which the 4 corners stay textured. Its left half
  // has only 2 columns, so 2 of 6 pieces are corners. At 160 × 160 the same panel stays in one
  // textured piece.
  const Case cases[] = {
      {"a panel, upright", 2, {{10, 20}, {810, 420}, {0, 1}, {1, 0}}, 5, 4},
      {"a panel's left half", 2, {{0, 0}, {400, 800}, {0, 0}, {0.5f, 1}}, 4, 2},
      {"no rim: all solid", 0, {{0, 0}, {400, 400}, {0, 1}, {1, 0}}, 1, 0},
      {"too small to pay", 2, {{0, 0}, {160, 160}, {0, 1}, {1, 0}}, 0, 1},
      {"all corners", 4, {{0, 0}, {300, 300}, {0, 1}, {1, 0}}, 0, 1},
  };
  UiTexture texture;
  for (const Case& c : cases) {
    Panel(texture, 8, c.rim);
    UiDrawList list;
    list.Clear({1000, 1000});
    list.AddRect(&texture, c.rect.min, c.rect.max, c.rect.uvMin, c.rect.uvMax, Color(1, 1, 1, 0.5f));
    size_t solid = 0, textured = 0;
    float area = 0;
    for (const Engine::UiBatch& batch : list.Batches())
      for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
        const UiQuad& quad = list.Quads()[q];
        // Corners 0 and 2 lie opposite each other, so they give the piece's width and height.
        const Vector2 low = quad.corners[0].position, high = quad.corners[2].position;
        area += (high.x - low.x) * (high.y - low.y);
        for (const Engine::UiVertex& corner : quad.corners) {
          EXPECT_GE(corner.position.x, c.rect.min.x) << c.name;
          EXPECT_LE(corner.position.x, c.rect.max.x) << c.name;
          EXPECT_GE(corner.position.y, c.rect.min.y) << c.name;
          EXPECT_LE(corner.position.y, c.rect.max.y) << c.name;
          EXPECT_EQ(corner.color.a, 0.5f) << c.name;
          const Vector2 uv = c.rect.UvAt(corner.position);
          // A batch without a texture is a solid one.
          if (batch.texture) {
            EXPECT_NEAR(corner.uv.x, uv.x, 1e-5f) << c.name;
            EXPECT_NEAR(corner.uv.y, uv.y, 1e-5f) << c.name;
          } else {
            EXPECT_EQ(GreenAt(texture, uv), 255.0f) << c.name << ": a solid corner samples only white";
          }
        }
        ++(batch.texture ? textured : solid);
      }
    const Vector2 size = c.rect.max - c.rect.min;
    // A gap would make the sum too small and an overlap too large. The tolerance grows with the
    // rectangle because the areas are float sums.
    EXPECT_NEAR(area, size.x * size.y, 1e-3f * size.x * size.y) << c.name;
    EXPECT_EQ(solid, c.solid) << c.name;
    EXPECT_EQ(textured, c.textured) << c.name;
  }
}

}  // namespace
