/*
 * Checks which runs of rows and columns a texture reports as entirely opaque white. Runs are
 * half-open, from first up to but not including end, and the longest one wins.
 */
#include "engine/render/UiTexture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::UiTexelRun;

// width × height texels, each opaque white unless `mark` says otherwise for (x, y).
std::vector<uint8_t> Texels(int width, int height, const std::function<bool(int, int)>& marked) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool mark = marked(x, y);
      // A marked texel loses only its green, which is enough to stop it from being white.
      rgba.insert(rgba.end(), {255, static_cast<uint8_t>(mark ? 0 : 255), 255, 255});
    }
  return rgba;
}

TEST(UiTextureTest, FindsTheLongestRunsOfOpaqueWhiteRowsAndColumns) {
  struct Case {
    const char* name;
    int width, height;
    std::function<bool(int, int)> marked;
    UiTexelRun rows, columns;
  };
  // In the rim case rows 1 to 4 and columns 2 to 5 hold no mark, giving {1, 5} and {2, 6}. In the
  // last case row 2 splits the rows into runs of 2 and 4, and the mark spoils the only column.
  const Case cases[] = {
      {"all white", 4, 3, [](int, int) { return false; }, {0, 3}, {0, 4}},
      {"a panel's rim", 8, 6, [](int x, int y) { return (x < 2 || x > 5) && (y < 1 || y > 4); }, {1, 5}, {2, 6}},
      {"a mark in every line", 3, 3, [](int x, int y) { return x == y; }, {}, {}},
      {"the longer of two runs", 1, 7, [](int, int y) { return y == 2; }, {3, 7}, {}},
  };
  for (const Case& c : cases) {
    Engine::UiTexture texture;
    texture.SetPixels(c.width, c.height, Texels(c.width, c.height, c.marked));
    EXPECT_EQ(texture.WhiteRows().first, c.rows.first) << c.name;
    EXPECT_EQ(texture.WhiteRows().end, c.rows.end) << c.name;
    EXPECT_EQ(texture.WhiteColumns().first, c.columns.first) << c.name;
    EXPECT_EQ(texture.WhiteColumns().end, c.columns.end) << c.name;
  }
}

TEST(UiTextureTest, OnlyOpaqueWhiteCounts) {
  Engine::UiTexture texture;
  // White in colour but with alpha 254, one short of opaque. The second SetPixels() call on the
  // same texture must replace the runs found here.
  texture.SetPixels(2, 1, {255, 255, 255, 254, 255, 255, 255, 254});
  EXPECT_TRUE(texture.WhiteRows().Empty());
  EXPECT_TRUE(texture.WhiteColumns().Empty());
  texture.SetPixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 255});
  EXPECT_EQ(texture.WhiteRows().end, 1);
  EXPECT_EQ(texture.WhiteColumns().end, 2);
}

}  // namespace
