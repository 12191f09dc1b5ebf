/*
 * Draws small JSON scenes and reads the finished picture back pixel by pixel, to check where
 * panels, fills, text and sprites leave colour and where they leave none. A test hands its objects
 * to LoadChild, which wraps them in a canvas and loads them, then calls Picture() for the pixels.
 * Pixel rows count upwards from the bottom of the screen. Changing a component and calling
 * Picture() again draws the new state without a reload.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Pixels;

// A quarter-size screen keeps the pictures small: one layout unit is a quarter pixel.
class PictureTest : public Test::UiFixture {
 protected:
  PictureTest() { input.SetScreen({270, 480, 105}); }

  // The string is pasted as it is between the brackets of the children array, so it may hold
  // several objects parted by commas; a later one is drawn over an earlier one.
  void LoadChild(const std::string& object) {
    LoadScene(R"({"scene": "Picture", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
              object + "]}]}");
  }
  // Counts over x0 <= x < x1 and y0 <= y < y1, and looks at the red channel alone: red and yellow
  // ink count, pure green or blue would not.
  int LitPixels(const Pixels& pixels, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lit += PixelAt(pixels, x, y)[0] > 0;
    return lit;
  }
  // Alpha is 0 too, so a match means that nothing was drawn there, not even opaque black.
  static constexpr std::array<int, 4> Black{0, 0, 0, 0};
};

TEST_F(PictureTest, APanelCoversExactlyTheSpanOfItsAnchors) {
  LoadChild(R"({"name": "Panel", "rect": {"anchorMin": [0.25, 0.5], "anchorMax": [0.75, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Engine.Image", "color": [1, 0, 0, 1]}]})");
  Pixels picture = Picture();
  ASSERT_EQ(picture.width, 270);
  ASSERT_EQ(picture.height, 480);
  std::array<int, 4> red{255, 0, 0, 255};
  EXPECT_EQ(PixelAt(picture, 68, 240), red);    // just inside the bottom-left corner (67.5, 240)
  EXPECT_EQ(PixelAt(picture, 201, 479), red);   // just inside the top-right corner (202.5, 480)
  EXPECT_EQ(PixelAt(picture, 66, 300), Black);  // left of it
  EXPECT_EQ(PixelAt(picture, 203, 300), Black);  // right of it
  EXPECT_EQ(PixelAt(picture, 135, 239), Black);  // below it
  // 135 is 202.5 - 67.5. Both side edges run through the middle of a pixel column, 67 and 202, so
  // the count holds only if exactly one of the two is filled.
  EXPECT_EQ(LitPixels(picture, 0, 0, 270, 480), 135 * 240);
}

TEST_F(PictureTest, AHalfTransparentPanelBlendsOverTheOneBelow) {
  LoadChild(R"({"name": "Under", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Engine.Image", "color": [0, 0, 1, 1]}]},
               {"name": "Over", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Engine.Image", "color": [1, 0, 0, 0.5]}]})");
  // Half of full red is 127.5, rounded to 128, and half of the blue shows through; alpha stays 255
  // because the panel below is opaque.
  EXPECT_EQ(PixelAt(Picture(), 100, 100), (std::array<int, 4>{128, 0, 128, 255}));
}

struct FillCase {
  const char* method;
  std::array<int, 2> filledPoint;
  std::array<int, 2> emptyPoint;
};

class HalfFillTest : public PictureTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(HalfFillTest, AHalfFilledImageShowsHalfOfItself) {
  LoadChild(std::string(R"({"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Engine.Image", "color": [0, 1, 0, 1], "fillAmount": 0.5, "fillMethod": ")") +
            GetParam().method + R"("}]})");
  Pixels picture = Picture();
  EXPECT_EQ(PixelAt(picture, GetParam().filledPoint[0], GetParam().filledPoint[1])[1], 255);
  EXPECT_EQ(PixelAt(picture, GetParam().emptyPoint[0], GetParam().emptyPoint[1]), Black);
  // LitPixels reads red, so green is counted here. Half the picture is 64800 pixels; the slack of
  // 750 is one row plus one column, for pixels along the dividing edge.
  int green = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 270; ++x) green += PixelAt(picture, x, y)[1] > 0;
  EXPECT_NEAR(green, 270 * 480 / 2, 270 + 480);
}

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top
// (so half of it is the right half).
INSTANTIATE_TEST_SUITE_P(Methods, HalfFillTest,
                         ::testing::Values(FillCase{"Horizontal", {60, 240}, {210, 240}},
                                           FillCase{"Vertical", {135, 100}, {135, 380}},
                                           FillCase{"Radial360", {200, 100}, {70, 380}}));

TEST_F(PictureTest, TextDrawsInkInsideItsRectangleUpToTheVisibleLimit) {
  LoadChild(R"({"name": "Label", "rect": {"sizeDelta": [800, 300]},
                "components": [{"type": "Engine.Text", "text": "ZOLTA", "fontSize": 200, "alignment": "Center",
                                "color": [1, 1, 0, 1]}]})");
  // The rectangle on screen: (35, 202.5) to (235, 277.5).
  Pixels picture = Picture();
  int inside = LitPixels(picture, 35, 203, 235, 277);
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(LitPixels(picture, 0, 0, 270, 480), inside);
  FindComponent<Engine::Text>("/Canvas/Label")->maxVisibleCharacters = 2;
  int twoLetters = LitPixels(Picture(), 35, 203, 235, 277);
  // Two of five letters would be 2/5 of the ink if all had the same; the bounds of 1/5 and 3/5
  // allow for letters of unequal weight.
  EXPECT_GT(twoLetters, inside / 5);
  EXPECT_LT(twoLetters, inside * 3 / 5);
}

TEST_F(PictureTest, ASpriteIsDrawnWithItsAlphaAndTint) {
  // The file has to be in the test's content folder before LoadChild, since a sprite's file is
  // read when the scene loads.
  std::filesystem::create_directories(content.Path() / "sprites");
  std::filesystem::copy_file(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites/panel.png",
                             content.Path() / "sprites/panel.png");
  LoadChild(R"({"name": "Card", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Engine.Image", "sprite": "sprites/panel.png", "color": [0, 0, 1, 1]}]})");
  Pixels picture = Picture();
  EXPECT_EQ(PixelAt(picture, 135, 240), (std::array<int, 4>{0, 0, 255, 255}));  // the sprite's opaque middle
  EXPECT_EQ(PixelAt(picture, 0, 479), Black);                                    // its transparent round corner
}

TEST_F(PictureTest, APictureFileThatIsNoPngIsAContentError) {
  WriteContent("sprites/broken.png", "not a picture");
  EXPECT_THROW(LoadChild(R"({"name": "Card", "components": [{"type": "Engine.Image", "sprite": "sprites/broken.png"}]})"),
               Engine::ContentError);
}

}  // namespace
