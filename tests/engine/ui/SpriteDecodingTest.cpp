// Sprite pixels are decoded only when asked for, or all at once while a UI draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Sprite;

// Copies two sprites into the test's content folder up front, so that scenes can name them; the
// tests then switch drawing on or off and watch when pixels are decoded.
class SpriteDecodingTest : public Test::UiFixture {
 protected:
  SpriteDecodingTest() {
    std::filesystem::create_directories(content.Path() / "sprites");
    for (const char* name : {"panel.png", "ring.png"})
      std::filesystem::copy_file(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites" / name,
                                 content.Path() / "sprites" / name);
  }
  void LoadImages(const std::string& images) {
    LoadScene(R"({"scene": "Sprites", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
              images + "]}]}");
  }
  void LoadPanelAndRing() {
    LoadImages(R"({"name": "Panel", "components": [{"type": "Engine.Image", "sprite": "sprites/panel.png"}]},
                  {"name": "Ring", "components": [{"type": "Engine.Image", "sprite": "sprites/ring.png"}]})");
  }
  // Opened as binary so that the bytes arrive unchanged; the tests cut them short to make broken
  // files.
  static std::string PanelPng() {
    std::ifstream in(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites/panel.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The path must name an object that has an Image with its sprite set.
  Sprite& SpriteOf(const std::string& path) { return *FindComponent<Engine::Image>(path)->sprite.Get(); }
};

TEST_F(SpriteDecodingTest, AUiThatDoesNotDrawDecodesNoSpriteUntilItsPixelsAreRead) {
  ui.SetDrawing(false);
  // The counter is static and runs on over all tests in the process, so only differences from this
  // value mean anything.
  const long before = Sprite::DecodeCount();
  LoadPanelAndRing();
  runtime->Frame(1.0f / 60);
  EXPECT_EQ(Sprite::DecodeCount(), before);
  EXPECT_FALSE(SpriteOf("/Canvas/Panel").IsDecoded());

  const Engine::UiTexture& texture = SpriteOf("/Canvas/Panel").Texture();
  EXPECT_GT(texture.Width(), 0);
  EXPECT_EQ(texture.Rgba().size(), static_cast<size_t>(texture.Width()) * texture.Height() * 4);
  // A second read must reuse the pixels of the first, so both together add one decode.
  SpriteOf("/Canvas/Panel").Texture();
  EXPECT_EQ(Sprite::DecodeCount(), before + 1);
  EXPECT_FALSE(SpriteOf("/Canvas/Ring").IsDecoded());
}

TEST_F(SpriteDecodingTest, ADrawingUiDecodesEverySpriteBeforeAnyFrame) {
  ui.SetDrawing(false);
  LoadImages(R"({"name": "Panel", "components": [{"type": "Engine.Image", "sprite": "sprites/panel.png"}]})");
  ASSERT_FALSE(SpriteOf("/Canvas/Panel").IsDecoded());
  ui.SetDrawing(true);
  EXPECT_TRUE(SpriteOf("/Canvas/Panel").IsDecoded());  // loaded already
  LoadPanelAndRing();
  EXPECT_TRUE(SpriteOf("/Canvas/Ring").IsDecoded());  // loaded while drawing

  // Taken after both loads, so a decode during the frames would show as a change. The batches
  // prove that the frames really drew something.
  const long beforeFrames = Sprite::DecodeCount();
  for (int frame = 0; frame < 3; ++frame) runtime->Frame(1.0f / 60);
  EXPECT_GT(ui.DrawList().Batches().size(), 0u);
  EXPECT_EQ(Sprite::DecodeCount(), beforeFrames);
}

// Whether or not the UI draws, a file that is not a picture fails the load and is named.
TEST_F(SpriteDecodingTest, ABrokenOrMissingPictureFileIsAContentErrorAtLoadNamingIt) {
  const std::string png = PanelPng();
  const struct {
    const char* file;
    std::string bytes;  // empty: no file at all
  } cases[] = {
      {"sprites/words.png", "not a picture"},
      {"sprites/headless.png", png.substr(0, 8)},  // the signature alone, without its header
      {"sprites/missing.png", ""},
  };
  // The second round names the same files, so an earlier failed load must not let a later one
  // pass.
  for (const bool drawing : {false, true}) {
    ui.SetDrawing(drawing);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + (drawing ? " drawn" : " headless"));
      if (!c.bytes.empty()) WriteContent(c.file, c.bytes);
      try {
        LoadImages(std::string(R"({"name": "Card", "components": [{"type": "Engine.Image", "sprite": ")") + c.file +
                   R"("}]})");
        // ADD_FAILURE notes the failure and goes on, where FAIL would return and skip the
        // remaining cases.
        ADD_FAILURE() << "loaded";
      } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      }
    }
  }
}

// A header that reads but pixels that do not: a drawing UI finds it at load, one that does
// not when the pixels are first read; either way the error names the file.
TEST_F(SpriteDecodingTest, APictureWhosePixelsDoNotDecodeNamesItsFileWhenDecoded) {
  const std::string png = PanelPng();
  // A PNG's signature takes 8 bytes and its header chunk 25, so 64 bytes keep the header whole and
  // cut off what follows.
  WriteContent("sprites/cut.png", png.substr(0, 64));
  const std::string card = R"({"name": "Card", "components": [{"type": "Engine.Image", "sprite": "sprites/cut.png"}]})";
  ui.SetDrawing(false);
  // With drawing off this load passes, as the pixels are not touched yet.
  LoadImages(card);
  try {
    SpriteOf("/Canvas/Card").Texture();
    ADD_FAILURE() << "decoded";
  } catch (const Engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("sprites/cut.png"), std::string::npos) << e.what();
  }
  try {
    // The sprite is still loaded and undecoded after the failed read, so switching drawing on
    // tries it again and throws from here.
    ui.SetDrawing(true);
    ADD_FAILURE() << "decoded";
  } catch (const Engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("sprites/cut.png"), std::string::npos) << e.what();
  }
}

}  // namespace
