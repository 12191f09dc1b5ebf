/*
 * Draws a small lit scene through the GL fixture, writes it as a PNG, reads it back and compares
 * the bytes. The other tests need no GL: they feed the codec malformed input and a tiny hand-made
 * picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlFixture.h"
#include "engine/render/PngImage.h"

namespace {

class OffscreenPngTest : public Test::GlFixture {};

TEST_F(OffscreenPngTest, ARenderedPictureSurvivesAPngRoundTripByteForByte) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "Camera", "position": [0, 1, -4], "rotation": [14, 0, 0],
    "components": [{"type": "Engine.Camera", "main": true}]},
    {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Engine.Light"}]},
    {"name": "Ball", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:sphere"},
      {"type": "Engine.MeshRenderer", "color": [1, 0.5, 0.2]}]}]})");
  const Engine::Pixels& drawn = Draw();
  ASSERT_EQ(drawn.width, Width);
  ASSERT_EQ(drawn.height, Height);
  const std::filesystem::path file = content.Path() / "shot.png";
  ASSERT_TRUE(Engine::PngImage::Write(file, drawn));
  Engine::Pixels read;
  ASSERT_TRUE(Engine::PngImage::Read(file, read));
  EXPECT_EQ(read.width, Width);
  EXPECT_EQ(read.height, Height);
  EXPECT_TRUE(read.rgba == drawn.rgba);
  EXPECT_NE(Centre().r, At(0, 0).r);  // the ball is in the picture, not only the clear colour
}

TEST(PngImageTest, RefusesWhatIsNoPicture) {
  Engine::Pixels empty;
  // A 2 × 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short of its stated size.
  Engine::Pixels tooShort{2, 2, std::vector<uint8_t>(15)};
  for (const Engine::Pixels* pixels : {&empty, &tooShort}) {
    EXPECT_TRUE(Engine::PngImage::Encode(*pixels).empty());
    EXPECT_FALSE(Engine::PngImage::Write(std::filesystem::temp_directory_path() / "zolta-never.png", *pixels));
  }
  const std::string text = "not a png at all";
  // Starts out holding a valid pixel so that the checks below show a failed decode empties the
  // output and does not leave the old picture in it.
  Engine::Pixels out{1, 1, {1, 2, 3, 4}};
  EXPECT_FALSE(Engine::PngImage::Decode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), out));
  EXPECT_EQ(out.width, 0);
  EXPECT_TRUE(out.rgba.empty());
  EXPECT_FALSE(Engine::PngImage::Read("/nonexistent/zolta.png", out));
}

TEST(PngImageTest, EncodesRowsTopFirstAndKeepsAlpha) {
  // Four different pixels, so swapped rows or channels would show. The blue one has alpha 0 and
  // must still keep its colour, which premultiplying by alpha would lose.
  const Engine::Pixels pixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 255}};
  Engine::Pixels decoded;
  ASSERT_TRUE(Engine::PngImage::Decode(Engine::PngImage::Encode(pixels), decoded));
  EXPECT_EQ(decoded.width, 2);
  EXPECT_EQ(decoded.rgba, pixels.rgba);
}

}  // namespace
