// zolta-sprites: draws the conversation panel's sprites from plain shapes and writes them as
// PNGs into a folder.
//
// Regenerate the committed sprites after changing a shape:
//   cmake --build --preset dev --target sprites
// which runs `zolta-sprites content/sprites`; a test checks that the committed pixels match.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "StorySprites.h"
#include "engine/render/PngImage.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  CLI::App app("Draws the conversation panel's sprites");
  fs::path folder;
  bool quiet = false;
  app.add_option("folder", folder, "where the sprites go (created if missing)")->required();
  app.add_flag("-q,--quiet", quiet, "print nothing but errors");
  CLI11_PARSE(app, argc, argv);

  fs::create_directories(folder);
  for (const Sprites::SpriteRecipe& recipe : Sprites::StorySprites()) {
    const fs::path file = folder / recipe.file;
    if (!Engine::PngImage::Write(file, recipe.draw())) {
      std::fprintf(stderr, "zolta-sprites: cannot write %s\n", file.c_str());
      return 1;
    }
    if (!quiet) std::printf("%s\n", file.c_str());
  }
  return 0;
}
