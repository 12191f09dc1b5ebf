// The committed sprites of content/sprites are what the painter draws now, pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "StorySprites.h"
#include "engine/render/PngImage.h"

namespace Sprites {

// GoogleTest finds this overload through the namespace of SpriteRecipe, so a failing case is shown
// by its file name.
void PrintTo(const SpriteRecipe& recipe, std::ostream* out) { *out << recipe.file; }

}  // namespace Sprites

namespace {

class CommittedSprite : public ::testing::TestWithParam<Sprites::SpriteRecipe> {};

TEST_P(CommittedSprite, HoldsThePixelsThePainterDraws) {
  const std::filesystem::path file = std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites" / GetParam().file;
  // The asserted read stops the test if the file cannot be loaded, before an unfilled picture is
  // compared.
  Engine::Pixels committed;
  ASSERT_TRUE(Engine::PngImage::Read(file, committed)) << file;
  const Engine::Pixels drawn = GetParam().draw();
  EXPECT_EQ(committed.width, drawn.width);
  EXPECT_EQ(committed.height, drawn.height);
  // Compared inside EXPECT_TRUE so that a mismatch prints one sentence and not both pixel arrays.
  EXPECT_TRUE(committed.rgba == drawn.rgba) << file << " differs from what zolta-sprites draws now";
}

INSTANTIATE_TEST_SUITE_P(StorySprites, CommittedSprite, ::testing::ValuesIn(Sprites::StorySprites().begin(),
                                                                             Sprites::StorySprites().end()),
                         [](const auto& info) {
                           // Test names may not contain a dot, so the name ends before the first
                           // one.
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
