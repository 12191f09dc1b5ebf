/*
 * Runs the whole program as a user would, with command-line arguments and a content folder written
 * on the spot, then inspects the screenshot it leaves behind. Each test checks the picture's size,
 * a red centre and a black corner, once with a window and once headless.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PngImage.h"
#include "support/EngineFixture.h"
#include "support/Program.h"

namespace {

// The program with a one-scene content folder: a red cube in front of the main camera.
class OffscreenScreenshotTest : public ::testing::Test {
 protected:
  OffscreenScreenshotTest() {
    dir.Write("project.json", R"({"layers": ["Default"]})");
    dir.Write("build.json", R"({"scenes": ["scenes/box.json"]})");
    dir.Write("scenes/box.json", R"({"scene": "Box", "objects": [
      {"name": "Camera", "position": [0, 0, -4], "components": [{"type": "Engine.Camera", "main": true, "clearColor": [0, 0, 0]}]},
      {"name": "Sun", "components": [{"type": "Engine.Light"}]},
      {"name": "Box", "components": [{"type": "Engine.MeshFilter", "mesh": "builtin:cube"},
        {"type": "Engine.MeshRenderer", "color": [1, 0, 0]}]}]})");
  }

  // Runs with arguments and answers the screenshot it saved.
  Engine::Pixels Shoot(const std::string& arguments) {
    const std::string shot = (dir.Path() / "shot.png").string();
    // The leading :: is needed: inside a class derived from testing::Test, plain Test names that
    // base class and not the support namespace.
    auto result = ::Test::RunProgram(arguments + " --content " + dir.Path().string() + " --data-dir " +
                                     (dir.Path() / "data").string() + " --screenshot " + shot);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return a
    // picture. Callers therefore assert the size before they index any pixel.
    EXPECT_EQ(result.status, 0) << result.err;
    Engine::Pixels picture;
    EXPECT_TRUE(Engine::PngImage::Read(shot, picture)) << result.err;
    return picture;
  }

  // Pixels are stored row by row, four bytes each with red first: (360, 640) in a picture 720 wide
  // starts at byte (640 * 720 + 360) * 4 = 1844640.
  static int Red(const Engine::Pixels& p, int x, int y) {
    return p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
  }

  ::Test::TempDir dir;
};

TEST_F(OffscreenScreenshotTest, AWindowedRunSavesItsLastFrameAtTheWindowSize) {
  const Engine::Pixels picture = Shoot("--frames 3");
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 1280);
  EXPECT_GT(Red(picture, 360, 640), 200);
  EXPECT_EQ(Red(picture, 0, 0), 0);
}

TEST_F(OffscreenScreenshotTest, AHeadlessRunDrawsItsLastFrameOnceOffscreenAtTheScreenSize) {
  const Engine::Pixels picture = Shoot("--headless --frames 3 --screen 90x160@96");
  ASSERT_EQ(picture.width, 90);
  ASSERT_EQ(picture.height, 160);
  EXPECT_GT(Red(picture, 45, 80), 200);
  EXPECT_EQ(Red(picture, 0, 0), 0);
}

}  // namespace
