#pragma once
// A headless engine with input, UI and tweens in its frame, for the game's UI pieces built
// from inline scenes; steps real frames. The game's two sprites are at hand (Full, Empty).
#include <filesystem>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

namespace Test {

class UiGameFixture : public UiFixture {
 protected:
  static constexpr const char* Full = "sprites/ring.png";
  static constexpr const char* Empty = "sprites/panel.png";

  UiGameFixture() {
    std::filesystem::copy(std::filesystem::path(ZOLTA_SOURCE_CONTENT_DIR) / "sprites", content.Path() / "sprites");
  }
  // A canvas holding children (JSON object entries, comma separated), beside others.
  void LoadCanvas(const std::string& children, const std::string& others = "") {
    LoadScene(R"({"scene": "Ui", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
              children + "]}" + (others.empty() ? "" : ", " + others) + "]}");
  }
  double Now() { return runtime->Clock().time; }
  // The content path of the sprite an image shows; empty when none.
  static std::string SpritePath(const Engine::Image& image) { return image.sprite ? image.sprite->Path() : std::string(); }
};

}  // namespace Test
